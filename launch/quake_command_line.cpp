#include "launch/quake_command_line.h"

#include "core/console_value.h"
#include "core/text.h"
#include "launch/game_names.h"

#include <algorithm>

namespace vel {

std::string QuakeCommandLine::ComString(std::string* serverConfig) {
    r_.WriteLog("Setting Quake2 command line before launch...");
    Platform& p = r_.platform();
    // A Linux engine has no CD drive, and stops on a folder that does not exist; it reads the
    // base folder as one word only when quoted.
    std::string cdAndBase = p.shell.LinuxGame() ? " +set basedir " + BareWord(p.files.CurrentDir())
                                                : " +set cddir " + KeptInWord(Trim(g_.CDLetter)) +
                                                      "\\install\\data +set basedir " +
                                                      KeptInWord(p.files.CurrentDir());
    std::string head;
    if (!frm_.cboPatchName.Text().empty())
        head = "+set game \"" + GameFolderForGame(frm_, p) + "\"";
    if (!frm_.cboAddidCommand.Text().empty())
        head += " " + WithoutLineBreaks(frm_.cboAddidCommand.Text()) + " ";

    if (serverConfig) serverConfig->clear();
    bool multiplayer = frm_.chkMPOptions.Value() != 0;
    std::string join, deathmatch, serverType, clients, serverConfigPiece;
    if (frm_.optHost[1].Value()) {
        join = HowToJoin();
    } else {
        if (frm_.ListenServer.Value())
            serverType = " +set listen 1";
        else if (frm_.DedicatedServer.Value())
            serverType = " +set dedicated 1 ";
        deathmatch = " +set deathmatch 1 ";
        clients = " +set maxclients " + BareWord(frm_.txtMaxPlayers.Text());
        // Only a hosted game executes the file: a single-player line leaves it alone.
        if (multiplayer) {
            if (serverConfig)
                *serverConfig = config_.ServerConfigText();
            else
                config_.MakeServerConfig("baseq2\\VelServer.cfg");
        }
        serverConfigPiece = " +exec VelServer.cfg ";
    }
    if (!g_.AlwaysExecCFG.empty() && g_.AlwaysExecCFG != "[none]")
        head += " +exec " + BareWord(g_.AlwaysExecCFG);

    std::string line = "Quake2.exe " + head;
    if (!multiplayer) {
        std::string map;
        if (!frm_.cboMapName.Text().empty()) map = " +set map \"" + MapForGame(frm_, p) + "\"";
        line += cdAndBase + PatchComString() + map;
    } else {
        line += join + deathmatch + serverType + clients + PatchComString() + serverConfigPiece;
    }
    line = Trim(line);
    // Runs of blanks collapse everywhere, quoted names included.
    std::string collapsed;
    collapsed.reserve(line.size());
    for (char c : line)
        if (!(c == ' ' && !collapsed.empty() && collapsed.back() == ' ')) collapsed += c;
    return collapsed;
}

std::string QuakeCommandLine::HowToJoin() const {
    if (frm_.cboHostName.Text().empty()) return " +menu_joinserver ";
    return " +connect " + AddressToUse();
}

std::string QuakeCommandLine::AddressToUse() const {
    std::string host = Lower(frm_.cboHostName.Text());
    int count = std::clamp(book_.AddressCount, 0, kAddressSlots);
    for (int i = 0; i < count; ++i)
        if (Lower(book_.entries[static_cast<size_t>(i)].Alias) == host)
            return "\"" + KeptInWord(book_.entries[static_cast<size_t>(i)].Address) + "\"";
    return "\"" + KeptInWord(frm_.cboHostName.Text()) + "\"";
}

std::string QuakeCommandLine::PatchComString() const {
    // Every tab switched on for the game folder adds its pieces.
    std::string s;
    for (ModTab tab : mods_.TabsFor(PatchName(frm_)))
        s += mods_.ComString(tab);
    return s;
}

} // namespace vel
