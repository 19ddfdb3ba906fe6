#include "launch/quake_command_line.h"

#include "core/text.h"

#include <algorithm>

namespace vel {

std::string QuakeCommandLine::ComString() {
    r_.WriteLog("Setting Quake2 command line before launch...");
    std::string cdAndBase = " +set cddir " + Trim(g_.CDLetter) + "\\install\\data +set basedir " +
                            r_.platform().files.CurrentDir();
    std::string head;
    if (!frm_.cboPatchName.Text().empty()) head = "+set game \"" + frm_.cboPatchName.Text() + "\"";
    if (!frm_.cboAddidCommand.Text().empty()) head += " " + frm_.cboAddidCommand.Text() + " ";

    std::string join, deathmatch, serverType, clients, serverConfig;
    if (frm_.optHost[1].Value()) {
        join = HowToJoin();
    } else {
        if (frm_.ListenServer.Value())
            serverType = " +set listen 1";
        else if (frm_.DedicatedServer.Value())
            serverType = " +set dedicated 1 ";
        deathmatch = " +set deathmatch 1 ";
        clients = " +set maxclients " + frm_.txtMaxPlayers.Text();
        config_.MakeServerConfig("baseq2\\VelServer.cfg");
        serverConfig = " +exec VelServer.cfg ";
    }
    if (!g_.AlwaysExecCFG.empty() && g_.AlwaysExecCFG != "[none]")
        head += " +exec " + g_.AlwaysExecCFG;

    std::string line = "Quake2.exe " + head;
    if (frm_.chkMPOptions.Value() == 0) {
        std::string map;
        if (!frm_.cboMapName.Text().empty())
            map = " +set map \"" + Lower(frm_.cboMapName.Text()) + "\"";
        line += cdAndBase + PatchComString() + map;
    } else {
        line += join + deathmatch + serverType + clients + PatchComString() + serverConfig;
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
            return "\"" + book_.entries[static_cast<size_t>(i)].Address + "\"";
    return "\"" + frm_.cboHostName.Text() + "\"";
}

std::string QuakeCommandLine::PatchComString() const {
    std::string patch = Lower(PatchName(frm_));
    std::string s;
    if (frm_.chkRampartGame.Value() == 1 && Lower(Trim(frm_.cboRampartGame.Text())) == patch)
        s += tabs_.RampartComString();
    if (frm_.chkKORGame.Value() == 1 && Lower(Trim(frm_.cboKORGame.Text())) == patch)
        s += tabs_.KORComString();
    if (frm_.chkWarbandGame.Value() == 1 && Lower(Trim(frm_.cboWarbandGame.Text())) == patch)
        s += tabs_.WarbandComString();
    return s;
}

} // namespace vel
