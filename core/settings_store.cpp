#include "core/settings_store.h"

#include "core/text.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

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

std::string AsPadded(long long v) {
    return PaddedNumber(static_cast<double>(v));
}
std::string AsPlain(long long v) {
    return PlainNumber(static_cast<double>(v));
}
std::string AsTruth(bool b) {
    return b ? "True" : "False";
}
std::string NumberedKey(int i, const std::string& word) {
    return AsPadded(i) + word;
}

// One stored value: its text form, and the setting or control it is read into and written from.
struct Binding {
    std::function<std::string()> write;
    // Takes the stored text; `def` is the key's default in the same form. Unset: never read.
    std::function<void(const std::string& stored, const std::string& def)> read;
    // Written before every other key, whatever its place among the reads.
    bool first = false;
};

// A list stored one item a key, the key being the item's index followed by a word.
struct NumberedList {
    std::function<int()> toRead; // how many numbered keys loading reads
    std::function<void(int index, const std::string& item)> add;
    std::function<std::vector<std::string>()> items;
    // Saving takes out the keys from the list's end up to those loading reads, so that a list
    // that has shrunk is read back as saved.
    bool dropBeyond = false;
};

// The kinds of stored value, by the text form each is written in.

// Padded number that only -1 reads as True: the options window shows any other number, or no
// number, unticked.
Binding Flag(bool& v) {
    return {[&v] { return v ? std::string("-1") : std::string(" 0"); },
            [&v](const std::string& s, const std::string&) { v = ReadInteger(s) == -1; }};
}
Binding Text(std::string& v) {
    return {[&v] { return v; }, [&v](const std::string& s, const std::string&) { v = s; }};
}
Binding Text(TextBox& t) {
    return {[&t] { return t.Text(); },
            [&t](const std::string& s, const std::string&) { t.SetText(s); }};
}
// A drop-down list that holds no such item takes the default instead.
Binding Text(ComboBox& c) {
    return {[&c] { return c.Text(); },
            [&c](const std::string& s, const std::string& def) {
                if (!c.SetText(s)) c.SetText(def);
            }};
}
Binding Padded(CheckBox& c) {
    return {[&c] { return AsPadded(c.Value()); },
            [&c](const std::string& s, const std::string& def) {
                c.SetValue(static_cast<int>(IntOr(s, def)));
            }};
}
Binding Plain(int& v) {
    return {[&v] { return AsPlain(v); },
            [&v](const std::string& s, const std::string& def) {
                v = static_cast<int>(IntOr(s, def));
            }};
}
Binding Plain(CheckBox& c) {
    return {[&c] { return AsPlain(c.Value()); },
            [&c](const std::string& s, const std::string& def) {
                c.SetValue(static_cast<int>(IntOr(s, def)));
            }};
}
Binding Truth(bool& v) {
    return {[&v] { return AsTruth(v); },
            [&v](const std::string& s, const std::string& def) { v = Truth(s, def); }};
}
// Selects or clears this one button; the others of its group are left alone.
Binding Truth(OptionButton& o) {
    return {[&o] { return AsTruth(o.Value()); },
            [&o](const std::string& s, const std::string& def) { o.SetValue(Truth(s, def)); }};
}
// True selects the first button of the pair; when that is then not selected, the second is.
Binding Truth(std::array<OptionButton, 2>& pair) {
    return {[&pair] { return AsTruth(pair[0].Value()); },
            [&pair](const std::string& s, const std::string& def) {
                pair[0].SetValue(Truth(s, def));
                if (!pair[0].Value()) pair[1].SetValue(true);
            }};
}
// Written as a padded number; read as the number the text begins with.
Binding Leading(CheckBox& c) {
    return {[&c] { return AsPadded(c.Value()); },
            [&c](const std::string& s, const std::string&) {
                c.SetValue(static_cast<int>(LeadingNumber(s)));
            }};
}
// A count of menu items: a larger stored count is cut to the items there are.
Binding Leading(int& count, int most) {
    return {[&count] { return AsPadded(count); },
            [&count, most](const std::string& s, const std::string&) {
                count = static_cast<int>(std::clamp<long long>(LeadingNumber(s), 0, most));
            }};
}
// Written as it stands, never read.
Binding Fixed(const std::string& text) {
    return {[text] { return text; }, nullptr};
}
// Read as the binding says, but written first and always as `text`.
Binding WrittenFirstAs(const std::string& text, Binding b) {
    b.write = [text] { return text; };
    b.first = true;
    return b;
}
// The first six items are read back; each non-empty one is added to the list. Read again (the
// settings taken back after a profile failed to load) they replace it, not double it.
NumberedList History(ComboBox& c) {
    return {[] { return 6; },
            [&c](int i, const std::string& item) {
                if (i == 0) c.Clear();
                if (!item.empty()) c.AddItem(item);
            },
            [&c] { return c.Items(); }, true};
}
// One caption a custom command; an empty one, or the placeholder, leaves its item hidden.
NumberedList Captions(std::array<MenuItem, kUserCommandItems>& menu, const int& count) {
    return {[&count] { return count; },
            [&menu](int i, const std::string& item) {
                if (item.empty() || item == "UserCommand") return;
                menu[static_cast<size_t>(i)].SetCaption(item);
                menu[static_cast<size_t>(i)].SetVisible(true);
            },
            [&menu, &count] {
                std::vector<std::string> captions;
                for (int i = 0; i < count; ++i)
                    captions.push_back(menu[static_cast<size_t>(i)].Caption());
                return captions;
            }};
}

// The default of a key that reads as the value its setting or control holds at that moment.
constexpr std::nullopt_t kCurrent = std::nullopt;

struct Row {
    std::string section;
    std::string key; // for a numbered list, the word after each index
    std::optional<std::string> def;
    std::variant<Binding, NumberedList> to;
};

// Every stored key, in the order loading reads them and saving writes them. Setting a control
// runs its change handler, so the order is part of what loading does. Keys marked "as stored"
// are spelled so on purpose: the stored files of earlier versions use these names.
std::vector<Row> Table(FrmMain& f, Globals& g) {
    std::vector<Row> rows;
    auto add = [&rows](Row row) { rows.push_back(std::move(row)); };
    add({"Settings", "AlwaysSave", "-1", Flag(g.AlwaysSave)});
    add({"Settings", "CheckAllErrors", "-1", Flag(g.CheckAllErrors)});
    add({"Settings", "AlwaysIncCommand", "", Text(g.AlwaysIncCommand)});
    add({"Settings", "AlwaysExecCFG", "", Text(g.AlwaysExecCFG)});
    add({"Settings", "CDLetter", "D:", Text(g.CDLetter)});
    add({"Settings", "MapName", "", Text(f.cboMapName)});
    add({"Settings", "MaxPlayers", "32", Text(f.txtMaxPlayers)});
    add({"Settings", "Frag", "0", Text(f.txtFrag)});
    add({"Settings", "Time", "0", Text(f.txtTime)});
    add({"Settings", "GameDir", "", Text(f.cboPatchName)});
    add({"Settings", "CheckForMaps", "0", Flag(g.CheckForMaps)});
    add({"Settings", "AutoJoin", "-1", Flag(g.AutoJoin)});
    add({"Settings", "Multiplayer", "1", Padded(f.chkMPOptions)});
    add({"Settings", "CloseOnRun", "1", Padded(f.chkCloseOnRun)});
    add({"Settings", "ServerType", "0", Truth(f.DedicatedServer)});
    add({"Settings", "DelAllMapFiles", "-1", Flag(g.DelAllMapFiles)});
    // Tells start-up that the settings have never been saved.
    add({"Settings", "FirstRun", "1", WrittenFirstAs("0", Plain(g.FirstRun))});
    add({"Settings", "AddIDMaps", "-1", Flag(g.AddIDMaps)});
    add({"Settings", "UsePassword", "0", Leading(f.chkPassword)});
    add({"Settings", "Password", "", Text(f.txtPassword)});
    add({"Settings", "AutoCreate autoexec.cfg", "-1", Truth(g.AutoCreateAutoexec)});
    add({"Settings", "Game Program", "", Text(g.GameProgram)});
    // Nothing reads it; it tells which version wrote the store.
    add({"Settings", "Prev Version", kCurrent, Fixed(kVersion)});
    for (int i = 0; i < kDMFlagCount; ++i)
        add({"DMFlags", NumberedKey(i, "Flag"), kCurrent, Padded(f.chkDMFlag[i])});
    add({"DMFlags", "ExraFlag", kCurrent, Padded(f.chkExtraDMFlag)});   // as stored
    add({"DMFlags", "ExraFlagVale", kCurrent, Text(f.txtExtraDMFlag)}); // as stored

    // The server's download, flood and ban settings: nothing in the launcher uses them; they
    // are read and written so that the store and profiles keep them.
    const char* download = "Settings\\allow download";
    add({download, "allow_download", "1", Plain(g.AllowDownload)});
    add({download, "allow_download_players", "1", Plain(g.AllowDownloadPlayers)});
    add({download, "allow_download_models", "1", Plain(g.AllowDownloadModels)});
    // As stored: the key ends in a blank.
    add({download, "allow_download_sounds ", "1", Plain(g.AllowDownloadSounds)});
    add({download, "allow_download_maps", "1", Plain(g.AllowDownloadMaps)});
    add({"Settings\\flood", "flood_msgs", "10", Plain(g.FloodMsgs)});
    add({"Settings\\flood", "flood_persecond", "1", Plain(g.FloodPerSecond)});
    add({"Settings\\flood", "flood_waitdelay", "0", Plain(g.FloodWaitDelay)});
    add({"Settings", "filterban", "1", Plain(g.FilterBan)});

    add({"Settings", "HostType", "True", Truth(f.optHost)});
    add({"cboHostName", "Host", "", History(f.cboHostName)});
    add({"cboHostName", "CurrentHost", "", Text(f.cboHostName)});
    add({"cboHostName", "OldcboHostName", "", Text(g.OldcboHostName)});
    const char* addid = "AddidComand"; // as stored
    add({addid, "Com", "", History(f.cboAddidCommand)});
    add({addid, "Current", "", Text(f.cboAddidCommand)});

    add({"UserMenu", "Number", "0", Leading(g.UserCommandCount, kUserCommandItems)});
    add({"UserMenu", "Item", "", Captions(f.mnuRMB_UserCom, g.UserCommandCount)});

    add({"Rampart", "Game Dir", kCurrent, Text(f.cboRampartGame)});
    add({"Rampart", "Enable Mod", kCurrent, Plain(f.chkRampartGame)});
    for (int i = 0; i < kRampartFlagCount; ++i)
        add({"Rampart\\DMFlags", NumberedKey(i, "Flag"), kCurrent, Padded(f.chkRampartDMFlags[i])});
    add({"Rampart", "Max Num Teams", kCurrent, Text(f.txtRampartMaxNumTeams)});
    add({"Rampart", "Max Team Size", kCurrent, Text(f.txtRampartMaxTeamSize)});
    add({"Rampart", "Max Runes", kCurrent, Text(f.txtMaxRunes)});
    add({"Rampart", "MAP File", kCurrent, Text(f.txtRampMap)}); // as stored
    add({"Rampart", "MOTD File", kCurrent, Text(f.txtRampMOTD)});
    add({"Rampart", "Rule", "Deathmatch", Text(f.cboRampartRule)});
    add({"Rampart", "Count Down", kCurrent, Text(f.txtRampartCountdown)});
    add({"Rampart", "Capture Limit", kCurrent, Text(f.txtRampartCaptureLimit)}); // as stored
    add({"Rampart", "Max Delay", kCurrent, Text(f.txtRampartMaxDelay)});

    add({"KOR", "Game Dir", kCurrent, Text(f.cboKORGame)});
    add({"KOR", "Enable Mod", kCurrent, Plain(f.chkKORGame)});
    for (int i = 0; i < kKORFlagCount; ++i)
        add({"KOR\\DMFlags", NumberedKey(i, "Flag"), kCurrent, Padded(f.chkKORDMFlags[i])});
    add({"KOR\\DMFlags\\CTF", "Enabled", kCurrent, Padded(f.chkKORCTF)});
    for (int i = 0; i < kKORCTFFlagCount; ++i)
        add({"KOR\\DMFlags\\CTF", NumberedKey(i, "Flag"), kCurrent, Padded(f.chkKORCTFDMFlags[i])});
    add({"KOR", "MOTD File", kCurrent, Text(f.txtKOR_MOTD)});
    add({"KOR", "Map File", kCurrent, Text(f.txtKOR_MapFile)});
    add({"KOR", "CaptureLimit", kCurrent, Text(f.txtKORCaptureLimit)});

    add({"Warband", "Game Dir", kCurrent, Text(f.cboWarbandGame)});
    add({"Warband", "Enable Mod", kCurrent, Plain(f.chkWarbandGame)});
    add({"Warband", "MOTD File", kCurrent, Text(f.txtWarMOTD)});
    add({"Warband", "Map File", kCurrent, Text(f.txtWar_MapsFile)});
    add({"Warband", "Random Map", kCurrent, Plain(f.chkWarRandomMaps)});
    return rows;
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
    for (const Row& row : Table(frm_, g_)) {
        if (const auto* b = std::get_if<Binding>(&row.to)) {
            if (!b->read) continue;
            std::string def = row.def ? *row.def : b->write();
            b->read(Get(row.section, row.key, def), def);
        } else {
            const auto& list = std::get<NumberedList>(row.to);
            for (int i = 0; i < list.toRead(); ++i)
                list.add(i, Get(row.section, NumberedKey(i, row.key), row.def.value_or("")));
        }
    }
}

void SettingsStore::SaveStuff() {
    r_.WriteLog("Entering save function");
    if (r_.SwitchGiven("/dontsave") || r_.SwitchGiven("/noio")) {
        r_.WriteLog("\tSave settings disabled...");
        return;
    }
    r_.WriteLog("\tSaving settings to registry...");
    const std::vector<Row> rows = Table(frm_, g_);
    backend_.BeginBatch();
    for (const Row& row : rows)
        if (const auto* b = std::get_if<Binding>(&row.to); b && b->first)
            Put(row.section, row.key, b->write());
    for (const Row& row : rows) {
        if (const auto* b = std::get_if<Binding>(&row.to)) {
            if (!b->first) Put(row.section, row.key, b->write());
            continue;
        }
        const auto& list = std::get<NumberedList>(row.to);
        std::vector<std::string> items = list.items();
        int count = static_cast<int>(items.size());
        int end = list.dropBeyond ? std::max(count, list.toRead()) : count;
        for (int i = 0; i < end; ++i)
            if (i < count)
                Put(row.section, NumberedKey(i, row.key), items[static_cast<size_t>(i)]);
            else
                backend_.Remove(kAppTitle, row.section, NumberedKey(i, row.key));
    }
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
