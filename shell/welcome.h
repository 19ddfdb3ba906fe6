#pragma once
// What the welcome window of the first run holds and does (ui/first_run_window.h draws it); it
// offers the file types window.

#include "core/form.h"
#include "core/routines.h"

namespace vel {

// The welcome text, CR LF after every line.
extern const char* const kWelcomeText;

class FrmFirstRun : public Form {
  public:
    FrmFirstRun();
    Control picIcon;
    Label lblApp;
    TextBox txtCredits; // several lines, read-only
    Button cmdFileTypes;
    Button cmdOK;
};

class Welcome {
  public:
    explicit Welcome(Routines& r);
    void Wire();

    FrmFirstRun frmFirstRun;
    // Opens the file types window; until it is set, "Setup File Types" is greyed.
    Handler ShowFileTypes;

    // Shows the window modally; returns when it closes.
    void Show();

  private:
    Routines& r_;
};

} // namespace vel
