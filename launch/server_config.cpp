#include "launch/server_config.h"

#include "core/console_value.h"
#include "core/text.h"
#include "launch/game_names.h"

namespace vel {

void ServerConfig::MakeServerConfig(const std::string& CFGFile) {
    r_.WriteLog("Making VelServer.cfg file...");
    std::string text = ServerConfigText();
    bool holdsPassword = frm_.chkPassword.Value() == 1;
    if (!r_.platform().files.WriteAll(
            CFGFile, text, holdsPassword ? NewFileAccess::OwnerOnly : NewFileAccess::Everyone)) {
        r_.WriteLog("\t# error writing VelServer.cfg");
        r_.MsgBox("Error writing server config file " + CFGFile +
                      "\r\nSome settings may be incorrect",
                  MsgButtons::OK, MsgIcon::Information, "Error Writing Settings File");
    }
}

// Every value stays inside its own word, whatever a profile, the settings or a switch put in
// the boxes.
std::string ServerConfig::ServerConfigText() {
    std::string text;
    auto line = [&text](const std::string& l) { text += l + "\r\n"; };
    line("//Server Settings");
    if (frm_.optHost[0].Value()) {
        const std::string& host = frm_.cboHostName.Text();
        line("set hostname \"" +
             (host.empty() ? std::string("Unnamed ") + kAppTitle + " Server" : KeptInWord(host)) +
             "\"");
    }
    if (frm_.txtFrag.Text() != "0") line("set fraglimit " + BareWord(frm_.txtFrag.Text()));
    if (frm_.txtTime.Text() != "0") line("set timelimit " + BareWord(frm_.txtTime.Text()));
    line("dmflags " + PaddedNumber(flags_.PatchDMFlags()));
    if (frm_.chkPassword.Value() == 1) line("set password " + BareWord(frm_.txtPassword.Text()));
    line("");
    for (const std::string& l : AddPatchConfigSettings())
        line(WithoutLineBreaks(l));
    if (!frm_.cboMapName.Text().empty()) line("map \"" + MapForGame(frm_, r_.platform()) + "\"");
    return text;
}

std::vector<std::string> ServerConfig::AddPatchConfigSettings() {
    std::vector<ModTab> tabs = mods_.TabsFor(PatchName(frm_));
    return tabs.empty() ? std::vector<std::string>() : mods_.FileSettings(tabs.front());
}

} // namespace vel
