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
    frm_.List1.Clear();
    AddPatchConfigSettings();
    for (const std::string& l : frm_.List1.Items())
        line(WithoutLineBreaks(l));
    if (!frm_.cboMapName.Text().empty()) line("map \"" + MapForGame(frm_, r_.platform()) + "\"");
    return text;
}

void ServerConfig::AddPatchConfigSettings() {
    std::string patch = Lower(PatchName(frm_));
    if (frm_.chkRampartGame.Value() == 1 && Lower(frm_.cboRampartGame.Text()) == patch)
        tabs_.RampartFileSettings(frm_.List1);
    else if (frm_.chkKORGame.Value() == 1 && Lower(frm_.cboKORGame.Text()) == patch)
        tabs_.KORFileSettings(frm_.List1);
    else if (frm_.chkWarbandGame.Value() == 1 && Lower(frm_.cboWarbandGame.Text()) == patch)
        tabs_.WarbandFileSettings(frm_.List1);
}

} // namespace vel
