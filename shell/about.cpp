/*
 * Builds the About window's controls and runs the window both as a modal About box and as a
 * modeless splash. The About constructor puts the configured address on the web-site label, hides
 * the label when there is none, and then runs Form_Load so the tooltip names that address. Wire
 * must be called afterwards to hook up the label and the OK button. The splash hides the OK button
 * and CloseSplash shows it again, so a later cmdAbout_Click gets a normal box.
 */
#include "shell/about.h"

#ifndef VELMORA_WEBSITE
#define VELMORA_WEBSITE ""
#endif

namespace vel {

namespace {
constexpr int kShellFailed = 32; // the shell counts results above this as success
}

std::string ConfiguredWebSite() {
    return VELMORA_WEBSITE;
}

FrmAbout::FrmAbout() {
    SetName("frmAbout");
    SetCaption("About");
    SetVisible(false);
    Add(imgLogo, "imgLogo");
    Add(Label1, "Label1");
    Label1.SetCaption(kMakersNotice);
    Add(lblWebSite, "lblWebSite");
    Add(cmdOK, "cmdOK");
    cmdOK.SetCaption("&OK");
    Add(picPointer, "picPointer");
    picPointer.SetVisible(false);
}

About::About(Routines& r, const std::string& webSite) : r_(r) {
    frmAbout.lblWebSite.SetCaption(webSite);
    frmAbout.lblWebSite.SetVisible(!webSite.empty());
    Form_Load();
}

void About::Wire() {
    frmAbout.lblWebSite.Click = [this] { lblWebSite_Click(); };
    frmAbout.cmdOK.Click = [this] { r_.platform().dialogs.HideForm(frmAbout); };
}

void About::Form_Load() {
    frmAbout.lblWebSite.SetToolTipText("Go to " + frmAbout.lblWebSite.Caption());
}

void About::cmdAbout_Click() {
    r_.platform().dialogs.ShowForm(frmAbout, true);
}

void About::ShowSplash() {
    frmAbout.cmdOK.SetVisible(false);
    r_.platform().dialogs.ShowForm(frmAbout, false);
}

void About::CloseSplash() {
    r_.platform().dialogs.HideForm(frmAbout);
    frmAbout.cmdOK.SetVisible(true);
}

void About::lblWebSite_Click() {
    // An encrypted connection: the address is the project's own, not one the player typed.
    if (r_.ShellOpen("https://" + frmAbout.lblWebSite.Caption()) <= kShellFailed)
        r_.MsgBox("Unable to open web page\r\nPlease check that your browser\r\nis correctly "
                  "installed.",
                  MsgButtons::OK, MsgIcon::Critical, "Unable To Open Page");
}

} // namespace vel
