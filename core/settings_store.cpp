#include "core/settings_store.h"

#include "core/text.h"

#include <algorithm>

namespace vel {

namespace {
// A stored value that is not a number reads as the key's default.
long long IntOr(const std::string& value, const std::string& fallback) {
    if (auto v = ReadInteger(value)) return *v;
    if (auto v = ReadInteger(fallback)) return *v;
    return 0;
}

bool Truth(const std::string& value, const std::string& fallback) {
    std::string t = Lower(Trim(value));
    if (t == "true") return true;
    if (t == "false") return false;
    if (auto v = ReadInteger(value)) return *v != 0;
    return Truth(fallback, "0");
}

long long LeadingNumber(const std::string& value) {
    auto v = ReadNumber(value);
    if (!v || *v > 2147483647.0 || *v < -2147483648.0) return 0;
    return static_cast<long long>(RoundHalfEven(*v));
}

std::string Padded(long long v) {
    return PaddedNumber(static_cast<double>(v));
}
std::string Plain(long long v) {
    return PlainNumber(static_cast<double>(v));
}
std::string Flag(bool b) {
    return b ? "-1" : " 0";
}
std::string TruthText(bool b) {
    return b ? "True" : "False";
}
std::string NumberedKey(int i, const char* word) {
    return Padded(i) + word;
}
} // namespace

std::string SettingsStore::Get(const std::string& section, const std::string& key,
                               const std::string& fallback) {
    return backend_.Get(kAppTitle, section, key, fallback);
}

void SettingsStore::Put(const std::string& section, const std::string& key,
                        const std::string& value) {
    backend_.Put(kAppTitle, section, key, value);
}

void SettingsStore::LoadStuff() {
    r_.WriteLog("loading settings from registry");
    // Only -1 is True: the options window shows any other number, or no number, unticked.
    auto flag = [&](const char* section, const char* key, const char* def) {
        return ReadInteger(Get(section, key, def)) == -1;
    };
    auto number = [&](const char* section, const char* key, const std::string& def) {
        return static_cast<int>(IntOr(Get(section, key, def), def));
    };
    auto box = [&](CheckBox& c, const std::string& section, const std::string& key) {
        std::string def = Padded(c.Value());
        c.SetValue(static_cast<int>(IntOr(Get(section, key, def), def)));
    };
    auto text = [&](TextBox& t, const char* section, const char* key) {
        t.SetText(Get(section, key, t.Text()));
    };
    auto combo = [&](ComboBox& c, const char* section, const char* key) {
        c.SetText(Get(section, key, c.Text()));
    };

    g_.AlwaysSave = flag("Settings", "AlwaysSave", "-1");
    g_.CheckAllErrors = flag("Settings", "CheckAllErrors", "-1");
    g_.AlwaysIncCommand = Get("Settings", "AlwaysIncCommand", "");
    g_.AlwaysExecCFG = Get("Settings", "AlwaysExecCFG", "");
    g_.CDLetter = Get("Settings", "CDLetter", "D:");
    frm_.cboMapName.SetText(Get("Settings", "MapName", ""));
    frm_.txtMaxPlayers.SetText(Get("Settings", "MaxPlayers", "32"));
    frm_.txtFrag.SetText(Get("Settings", "Frag", "0"));
    frm_.txtTime.SetText(Get("Settings", "Time", "0"));
    frm_.cboPatchName.SetText(Get("Settings", "GameDir", ""));
    g_.CheckForMaps = flag("Settings", "CheckForMaps", "0");
    g_.AutoJoin = flag("Settings", "AutoJoin", "-1");
    frm_.chkMPOptions.SetValue(number("Settings", "Multiplayer", "1"));
    frm_.chkCloseOnRun.SetValue(number("Settings", "CloseOnRun", "1"));
    frm_.DedicatedServer.SetValue(Truth(Get("Settings", "ServerType", "0"), "0"));
    g_.DelAllMapFiles = flag("Settings", "DelAllMapFiles", "-1");
    g_.FirstRun = number("Settings", "FirstRun", "1");
    g_.AddIDMaps = flag("Settings", "AddIDMaps", "-1");
    frm_.chkPassword.SetValue(static_cast<int>(LeadingNumber(Get("Settings", "UsePassword", "0"))));
    frm_.txtPassword.SetText(Get("Settings", "Password", ""));
    g_.AutoCreateAutoexec = Truth(Get("Settings", "AutoCreate autoexec.cfg", "-1"), "-1");
    g_.GameProgram = Get("Settings", "Game Program", "");

    for (int i = 0; i < kDMFlagCount; ++i)
        box(frm_.chkDMFlag[i], "DMFlags", NumberedKey(i, "Flag"));
    box(frm_.chkExtraDMFlag, "DMFlags", "ExraFlag");
    text(frm_.txtExtraDMFlag, "DMFlags", "ExraFlagVale");

    const char* download = "Settings\\allow download";
    g_.AllowDownload = number(download, "allow_download", "1");
    g_.AllowDownloadPlayers = number(download, "allow_download_players", "1");
    g_.AllowDownloadModels = number(download, "allow_download_models", "1");
    g_.AllowDownloadSounds = number(download, "allow_download_sounds ", "1");
    g_.AllowDownloadMaps = number(download, "allow_download_maps", "1");
    g_.FloodMsgs = number("Settings\\flood", "flood_msgs", "10");
    g_.FloodPerSecond = number("Settings\\flood", "flood_persecond", "1");
    g_.FloodWaitDelay = number("Settings\\flood", "flood_waitdelay", "0");
    g_.FilterBan = number("Settings", "filterban", "1");
    frm_.optHost[0].SetValue(Truth(Get("Settings", "HostType", "True"), "True"));
    if (!frm_.optHost[0].Value()) frm_.optHost[1].SetValue(true);

    for (int i = 0; i <= 5; ++i) {
        std::string host = Get("cboHostName", NumberedKey(i, "Host"), "");
        if (!host.empty()) frm_.cboHostName.AddItem(host);
    }
    frm_.cboHostName.SetText(Get("cboHostName", "CurrentHost", ""));
    g_.OldcboHostName = Get("cboHostName", "OldcboHostName", "");
    for (int i = 0; i <= 5; ++i) {
        std::string com = Get("AddidComand", NumberedKey(i, "Com"), "");
        if (!com.empty()) frm_.cboAddidCommand.AddItem(com);
    }
    frm_.cboAddidCommand.SetText(Get("AddidComand", "Current", ""));

    // The menu holds 21 custom commands; a larger stored count is cut to fit.
    long long count = LeadingNumber(Get("UserMenu", "Number", "0"));
    g_.UserCommandCount = static_cast<int>(std::clamp<long long>(count, 0, kUserCommandItems));
    for (int i = 0; i < g_.UserCommandCount; ++i) {
        std::string item = Get("UserMenu", NumberedKey(i, "Item"), "");
        if (item.empty() || item == "UserCommand") continue;
        frm_.mnuRMB_UserCom[i].SetCaption(item);
        frm_.mnuRMB_UserCom[i].SetVisible(true);
    }

    combo(frm_.cboRampartGame, "Rampart", "Game Dir");
    frm_.chkRampartGame.SetValue(
        number("Rampart", "Enable Mod", Plain(frm_.chkRampartGame.Value())));
    for (int i = 0; i < kRampartFlagCount; ++i)
        box(frm_.chkRampartDMFlags[i], "Rampart\\DMFlags", NumberedKey(i, "Flag"));
    text(frm_.txtRampartMaxNumTeams, "Rampart", "Max Num Teams");
    text(frm_.txtRampartMaxTeamSize, "Rampart", "Max Team Size");
    text(frm_.txtMaxRunes, "Rampart", "Max Runes");
    text(frm_.txtRampMap, "Rampart", "MAP File");
    text(frm_.txtRampMOTD, "Rampart", "MOTD File");
    // A stored rule that is not one of the list's falls back to the first game type.
    if (!frm_.cboRampartRule.SetText(Get("Rampart", "Rule", "Deathmatch")))
        frm_.cboRampartRule.SetText("Deathmatch");
    text(frm_.txtRampartCountdown, "Rampart", "Count Down");
    text(frm_.txtRampartCaptureLimit, "Rampart", "Capture Limit");
    text(frm_.txtRampartMaxDelay, "Rampart", "Max Delay");

    combo(frm_.cboKORGame, "KOR", "Game Dir");
    frm_.chkKORGame.SetValue(number("KOR", "Enable Mod", Plain(frm_.chkKORGame.Value())));
    for (int i = 0; i < kKORFlagCount; ++i)
        box(frm_.chkKORDMFlags[i], "KOR\\DMFlags", NumberedKey(i, "Flag"));
    box(frm_.chkKORCTF, "KOR\\DMFlags\\CTF", "Enabled");
    for (int i = 0; i < kKORCTFFlagCount; ++i)
        box(frm_.chkKORCTFDMFlags[i], "KOR\\DMFlags\\CTF", NumberedKey(i, "Flag"));
    text(frm_.txtKOR_MOTD, "KOR", "MOTD File");
    text(frm_.txtKOR_MapFile, "KOR", "Map File");
    text(frm_.txtKORCaptureLimit, "KOR", "CaptureLimit");

    combo(frm_.cboWarbandGame, "Warband", "Game Dir");
    frm_.chkWarbandGame.SetValue(
        number("Warband", "Enable Mod", Plain(frm_.chkWarbandGame.Value())));
    text(frm_.txtWarMOTD, "Warband", "MOTD File");
    text(frm_.txtWar_MapsFile, "Warband", "Map File");
    frm_.chkWarRandomMaps.SetValue(
        number("Warband", "Random Map", Plain(frm_.chkWarRandomMaps.Value())));
}

void SettingsStore::SaveStuff() {
    r_.WriteLog("Entering save function");
    if (r_.SwitchGiven("/dontsave") || r_.SwitchGiven("/noio")) {
        r_.WriteLog("\tSave settings disabled...");
        return;
    }
    r_.WriteLog("\tSaving settings to registry...");
    backend_.BeginBatch();
    Put("Settings", "FirstRun", "0");
    Put("Settings", "AlwaysSave", Flag(g_.AlwaysSave));
    Put("Settings", "CheckAllErrors", Flag(g_.CheckAllErrors));
    Put("Settings", "AlwaysIncCommand", g_.AlwaysIncCommand);
    Put("Settings", "AlwaysExecCFG", g_.AlwaysExecCFG);
    Put("Settings", "CDLetter", g_.CDLetter);
    Put("Settings", "MapName", frm_.cboMapName.Text());
    Put("Settings", "MaxPlayers", frm_.txtMaxPlayers.Text());
    Put("Settings", "Frag", frm_.txtFrag.Text());
    Put("Settings", "Time", frm_.txtTime.Text());
    Put("Settings", "GameDir", frm_.cboPatchName.Text());
    Put("Settings", "CheckForMaps", Flag(g_.CheckForMaps));
    Put("Settings", "AutoJoin", Flag(g_.AutoJoin));
    Put("Settings", "Multiplayer", Padded(frm_.chkMPOptions.Value()));
    Put("Settings", "CloseOnRun", Padded(frm_.chkCloseOnRun.Value()));
    Put("Settings", "ServerType", TruthText(frm_.DedicatedServer.Value()));
    Put("Settings", "DelAllMapFiles", Flag(g_.DelAllMapFiles));
    Put("Settings", "AddIDMaps", Flag(g_.AddIDMaps));
    Put("Settings", "UsePassword", Padded(frm_.chkPassword.Value()));
    Put("Settings", "Password", frm_.txtPassword.Text());
    Put("Settings", "AutoCreate autoexec.cfg", TruthText(g_.AutoCreateAutoexec));
    Put("Settings", "Game Program", g_.GameProgram);
    Put("Settings", "Prev Version", kVersion);

    for (int i = 0; i < kDMFlagCount; ++i)
        Put("DMFlags", NumberedKey(i, "Flag"), Padded(frm_.chkDMFlag[i].Value()));
    Put("DMFlags", "ExraFlag", Padded(frm_.chkExtraDMFlag.Value()));
    Put("DMFlags", "ExraFlagVale", frm_.txtExtraDMFlag.Text());

    const char* download = "Settings\\allow download";
    Put(download, "allow_download", Plain(g_.AllowDownload));
    Put(download, "allow_download_players", Plain(g_.AllowDownloadPlayers));
    Put(download, "allow_download_models", Plain(g_.AllowDownloadModels));
    Put(download, "allow_download_sounds ", Plain(g_.AllowDownloadSounds));
    Put(download, "allow_download_maps", Plain(g_.AllowDownloadMaps));
    Put("Settings\\flood", "flood_msgs", Plain(g_.FloodMsgs));
    Put("Settings\\flood", "flood_persecond", Plain(g_.FloodPerSecond));
    Put("Settings\\flood", "flood_waitdelay", Plain(g_.FloodWaitDelay));
    Put("Settings", "filterban", Plain(g_.FilterBan));
    Put("Settings", "HostType", TruthText(frm_.optHost[0].Value()));

    // Loading reads six numbered keys; those beyond the list go, so a cleared history stays so.
    auto history = [this](const char* section, const char* name, const ComboBox& list) {
        for (int i = 0; i < std::max(list.ListCount(), 6); ++i)
            if (i < list.ListCount())
                Put(section, NumberedKey(i, name), list.List(i));
            else
                backend_.Remove(kAppTitle, section, NumberedKey(i, name));
    };
    history("cboHostName", "Host", frm_.cboHostName);
    Put("cboHostName", "CurrentHost", frm_.cboHostName.Text());
    Put("cboHostName", "OldcboHostName", g_.OldcboHostName);
    history("AddidComand", "Com", frm_.cboAddidCommand);
    Put("AddidComand", "Current", frm_.cboAddidCommand.Text());

    Put("UserMenu", "Number", Padded(g_.UserCommandCount));
    for (int i = 0; i < g_.UserCommandCount; ++i)
        Put("UserMenu", NumberedKey(i, "Item"), frm_.mnuRMB_UserCom[i].Caption());

    Put("Rampart", "Game Dir", frm_.cboRampartGame.Text());
    Put("Rampart", "Enable Mod", Plain(frm_.chkRampartGame.Value()));
    for (int i = 0; i < kRampartFlagCount; ++i)
        Put("Rampart\\DMFlags", NumberedKey(i, "Flag"), Padded(frm_.chkRampartDMFlags[i].Value()));
    Put("Rampart", "Max Num Teams", frm_.txtRampartMaxNumTeams.Text());
    Put("Rampart", "Max Team Size", frm_.txtRampartMaxTeamSize.Text());
    Put("Rampart", "Max Runes", frm_.txtMaxRunes.Text());
    Put("Rampart", "MAP File", frm_.txtRampMap.Text());
    Put("Rampart", "MOTD File", frm_.txtRampMOTD.Text());
    Put("Rampart", "Rule", frm_.cboRampartRule.Text());
    Put("Rampart", "Count Down", frm_.txtRampartCountdown.Text());
    Put("Rampart", "Capture Limit", frm_.txtRampartCaptureLimit.Text());
    Put("Rampart", "Max Delay", frm_.txtRampartMaxDelay.Text());

    Put("KOR", "Game Dir", frm_.cboKORGame.Text());
    Put("KOR", "Enable Mod", Plain(frm_.chkKORGame.Value()));
    for (int i = 0; i < kKORFlagCount; ++i)
        Put("KOR\\DMFlags", NumberedKey(i, "Flag"), Padded(frm_.chkKORDMFlags[i].Value()));
    Put("KOR\\DMFlags\\CTF", "Enabled", Padded(frm_.chkKORCTF.Value()));
    for (int i = 0; i < kKORCTFFlagCount; ++i)
        Put("KOR\\DMFlags\\CTF", NumberedKey(i, "Flag"), Padded(frm_.chkKORCTFDMFlags[i].Value()));
    Put("KOR", "MOTD File", frm_.txtKOR_MOTD.Text());
    Put("KOR", "Map File", frm_.txtKOR_MapFile.Text());
    Put("KOR", "CaptureLimit", frm_.txtKORCaptureLimit.Text());

    Put("Warband", "Game Dir", frm_.cboWarbandGame.Text());
    Put("Warband", "Enable Mod", Plain(frm_.chkWarbandGame.Value()));
    Put("Warband", "MOTD File", frm_.txtWarMOTD.Text());
    Put("Warband", "Map File", frm_.txtWar_MapsFile.Text());
    Put("Warband", "Random Map", Plain(frm_.chkWarRandomMaps.Value()));
    backend_.EndBatch();
    if (!backend_.ReadFailure().empty()) {
        r_.WriteLog("\t#settings not saved: the stored settings could not be read");
        return;
    }
    std::string failure = backend_.WriteFailure();
    if (!failure.empty()) {
        r_.WriteLog("\t#settings not saved to " + backend_.Location() + ": " + failure);
        r_.MsgBox("Velmora could not save its settings to " + backend_.Location() + ".\r\n" +
                      failure,
                  MsgButtons::OK, MsgIcon::Exclamation, "Settings Not Saved");
        return;
    }
    r_.WriteLog("\tcompleted saving settings...");
}

void SettingsStore::TellIfUnreadable() {
    std::string failure = backend_.ReadFailure();
    if (failure.empty()) return;
    r_.WriteLog("\t#settings could not be read from " + backend_.Location() + ": " + failure);
    r_.MsgBox("Velmora could not read its settings from " + backend_.Location() + ".\r\n" +
                  failure + "\r\nThe default settings are used, and the stored ones are left " +
                  "as they are.",
              MsgButtons::OK, MsgIcon::Exclamation, "Settings Not Read");
}

} // namespace vel
