#include "launch/launch_request.h"

#include "core/console_value.h"
#include "core/text.h"
#include "launch/deathmatch_flags.h"
#include "launch/game_names.h"

#include <algorithm>

namespace vel {

LaunchRequest ReadLaunchRequest(const LaunchWindow& w) {
    const FrmMain& frm = w.frm;
    LaunchRequest q;
    q.baseFolder = w.platform.files.CurrentDir();
    q.cdLetter = w.g.CDLetter;
    q.linuxGame = w.platform.shell.LinuxGame();
    q.gameFolder = GameFolderForGame(frm, w.platform);
    q.map = MapForGame(frm, w.platform);
    q.extraParameters = frm.cboAddidCommand.Text();
    q.alwaysExecConfig = w.g.AlwaysExecCFG;
    q.multiplayer = frm.chkMPOptions.Value() != 0;
    q.join = frm.optHost[1].Value();
    q.hostName = frm.cboHostName.Text();
    q.joinAddress = ResolvedAddress(q.hostName, w.book);
    q.serverType = frm.ListenServer.Value()      ? ServerType::Listen
                   : frm.DedicatedServer.Value() ? ServerType::Dedicated
                                                 : ServerType::None;
    q.maxClients = frm.txtMaxPlayers.Text();
    q.fragLimit = frm.txtFrag.Text();
    q.timeLimit = frm.txtTime.Text();
    q.dmflags = w.flags.PatchDMFlags();
    if (frm.chkPassword.Value() == 1) q.password = frm.txtPassword.Text();
    for (ModTab tab : w.mods.TabsFor(PatchName(frm)))
        q.modTabs.push_back({w.mods.ComString(tab), w.mods.FileSettings(tab)});
    return q;
}

namespace {
const AddressEntry* EntryFor(const std::string& host, const AddressBook& book) {
    std::string lower = Lower(host);
    int count = std::clamp(book.AddressCount, 0, kAddressSlots);
    for (int i = 0; i < count; ++i)
        if (Lower(book.entries[static_cast<size_t>(i)].Alias) == lower)
            return &book.entries[static_cast<size_t>(i)];
    return nullptr;
}
} // namespace

std::string ResolvedAddress(const std::string& host, const AddressBook& book) {
    const AddressEntry* entry = EntryFor(host, book);
    // Blanks at an address's ends are no part of it: the game would fail to look it up.
    return entry ? Trim(entry->Address) : host;
}

bool IsAlias(const std::string& host, const AddressBook& book) {
    return EntryFor(host, book) != nullptr;
}

std::string JoinPiece(const LaunchRequest& q) {
    // Without a host Quake 2 opens its own server browser.
    if (q.hostName.empty()) return " +menu_joinserver ";
    return " +connect " + QuotedAddress(q);
}

std::string QuotedAddress(const LaunchRequest& q) {
    return "\"" + KeptInStartCommand(q.joinAddress) + "\"";
}

std::string ModCommandPieces(const LaunchRequest& q) {
    std::string s;
    for (const ModTabPieces& tab : q.modTabs)
        s += tab.commandPieces;
    return s;
}

std::vector<std::string> ModConfigLines(const LaunchRequest& q) {
    return q.modTabs.empty() ? std::vector<std::string>() : q.modTabs.front().configLines;
}

namespace {
std::string SingleBlanks(const std::string& text) {
    std::string single;
    single.reserve(text.size());
    for (char c : text)
        if (!(c == ' ' && !single.empty() && single.back() == ' ')) single += c;
    return single;
}
} // namespace

std::string CommandLineText(const LaunchRequest& q) {
    // A Linux engine has no CD drive, and stops on a folder that does not exist; it reads the
    // base folder as one word only when quoted.
    std::string cdAndBase = q.linuxGame
                                ? " +set basedir "
                                : " +set cddir " + KeptInWord(Trim(q.cdLetter)) +
                                      "\\install\\data +set basedir " + KeptInWord(q.baseFolder);
    std::string head;
    if (!q.gameFolder.empty()) head = "+set game \"" + KeptInWord(q.gameFolder) + "\"";
    if (!q.extraParameters.empty()) head += " " + WithoutLineBreaks(q.extraParameters) + " ";

    std::string join, deathmatch, serverType, clients, serverConfig;
    if (q.join) {
        join = JoinPiece(q);
    } else {
        if (q.serverType == ServerType::Listen)
            serverType = " +set listen 1";
        else if (q.serverType == ServerType::Dedicated)
            serverType = " +set dedicated 1 ";
        deathmatch = " +set deathmatch 1 ";
        clients = " +set maxclients " + BareWord(q.maxClients);
        serverConfig = " +exec VelServer.cfg ";
    }
    if (!q.alwaysExecConfig.empty() && !EqualIgnoringCase(q.alwaysExecConfig, "[none]")) {
        std::string exec = KeptInStartCommand(q.alwaysExecConfig);
        // A Linux engine parts folders only at "/".
        if (q.linuxGame) std::replace(exec.begin(), exec.end(), '\\', '/');
        head += " +exec " + BareWord(exec);
    }

    std::string line = "Quake2.exe " + head;
    // Runs of blanks collapse everywhere, quoted names included, but in the Quake 2 folder a
    // Linux engine reads whole: it is the engine's way to its files, as it is on disk.
    std::string base, after;
    if (!q.multiplayer) {
        std::string map;
        if (!q.map.empty()) map = " +set map \"" + KeptInWord(q.map) + "\"";
        line += cdAndBase;
        if (q.linuxGame) base = BareWord(q.baseFolder);
        after = ModCommandPieces(q) + map;
    } else {
        line += join + deathmatch + serverType + clients + ModCommandPieces(q) + serverConfig;
    }
    return Trim(SingleBlanks(line) + base + SingleBlanks(after));
}

// Every value stays inside its own word, whatever a profile, the settings or a switch put in
// the boxes.
std::string ServerConfigText(const LaunchRequest& q) {
    std::string text;
    auto line = [&text](const std::string& l) { text += l + "\r\n"; };
    line("//Server Settings");
    if (!q.join) {
        // Blanks at a server name's ends are none of it, as where it is typed; an alias of the
        // book chosen while joining keeps them.
        std::string name = Trim(q.hostName);
        line("set hostname \"" +
             (name.empty() ? std::string("Unnamed ") + kAppTitle + " Server"
                           : KeptInServerInfo(name)) +
             "\"");
    }
    if (q.fragLimit != "0") line("set fraglimit " + BareWord(q.fragLimit));
    if (q.timeLimit != "0") line("set timelimit " + BareWord(q.timeLimit));
    line("dmflags " + PaddedNumber(q.dmflags));
    if (q.password) line("set password " + BareWord(*q.password));
    line("");
    for (const std::string& l : ModConfigLines(q))
        line(WithoutLineBreaks(l));
    if (!q.map.empty()) line("map \"" + KeptInWord(q.map) + "\"");
    return text;
}

} // namespace vel
