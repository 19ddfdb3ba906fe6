#include "launch/server_config.h"

#include "core/text.h"

namespace vel {

void ServerConfig::MakeServerConfig(const std::string& CFGFile) {
    r_.WriteLog("Making VelServer.cfg file...");
    std::string text;
    auto line = [&text](const std::string& l) { text += l + "\r\n"; };
    line("//Server Settings");
    if (frm_.optHost[0].Value()) {
        const std::string& host = frm_.cboHostName.Text();
        line("set hostname \"" +
             (host.empty() ? std::string("Unnamed ") + kAppTitle + " Server" : host) + "\"");
    }
    if (frm_.txtFrag.Text() != "0") line("set fraglimit " + frm_.txtFrag.Text());
    if (frm_.txtTime.Text() != "0") line("set timelimit " + frm_.txtTime.Text());
    line("dmflags " + PaddedNumber(flags_.PatchDMFlags()));
    bool holdsPassword = frm_.chkPassword.Value() == 1;
    if (holdsPassword) line("set password " + frm_.txtPassword.Text());
    line("");
    frm_.List1.Clear();
    AddPatchConfigSettings();
    for (const std::string& l : frm_.List1.Items())
        line(l);
    if (!frm_.cboMapName.Text().empty()) line("map \"" + Lower(frm_.cboMapName.Text()) + "\"");

    if (!r_.platform().files.WriteAll(
            CFGFile, text, holdsPassword ? NewFileAccess::OwnerOnly : NewFileAccess::Everyone)) {
        r_.WriteLog("\t# error writing VelServer.cfg");
        r_.MsgBox("Error writing server config file " + CFGFile +
                      "\r\nSome settings may be incorrect",
                  MsgButtons::OK, MsgIcon::Information, "Error Writing Settings File");
    }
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
