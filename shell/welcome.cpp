/*
 * Builds the first-run welcome window and its behaviour: the constructor sets the title, the
 * program label and the fixed welcome text; Wire makes OK hide the window and the file types
 * button call ShowFileTypes if one is set; Show greys that button when none is set and then shows
 * the window modally.
 */
#include "shell/welcome.h"

#include "core/globals.h"
#include "shell/about.h"

namespace vel {

const char* const kWelcomeText =
    "Before you can use Velmora you will first need to set up \r\n"
    "your preferred options.\r\n"
    "\r\n"
    "If you want Velmora to be associated with Quake2 maps, \r\n"
    "demos and movies as well as Velmora  profiles then use the \"Setup File Types\" button.\r\n";

FrmFirstRun::FrmFirstRun() {
    SetName("frmFirstRun");
    SetCaption(std::string("Welcome To ") + kAppTitle);
    SetVisible(false);
    Add(picIcon, "picIcon");
    Add(lblApp, "lblApp");
    lblApp.SetCaption(std::string(kAppTitle) + "\r\n" + kProjectNotice);
    Add(txtCredits, "txtCredits");
    txtCredits.SetText(kWelcomeText);
    Add(cmdFileTypes, "cmdFileTypes");
    cmdFileTypes.SetCaption("Setup File Types");
    Add(cmdOK, "cmdOK");
    cmdOK.SetCaption("&OK");
}

Welcome::Welcome(Routines& r) : r_(r) {}

void Welcome::Wire() {
    frmFirstRun.cmdOK.Click = [this] { r_.platform().dialogs.HideForm(frmFirstRun); };
    frmFirstRun.cmdFileTypes.Click = [this] {
        if (ShowFileTypes) ShowFileTypes();
    };
}

void Welcome::Show() {
    FrmFirstRun& w = frmFirstRun;
    // Read at each showing, so a handler set after Wire still enables the button the next time the
    // window opens.
    w.cmdFileTypes.SetEnabled(static_cast<bool>(ShowFileTypes));
    r_.platform().dialogs.SetBusy(false);
    w.SetEnabled(true);
    r_.platform().dialogs.ShowForm(w, true);
}

} // namespace vel
