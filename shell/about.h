#pragma once
// What the About window holds and does (ui/about_window.h draws it); start-up also shows it as
// a splash while the launcher loads.

#include "core/form.h"
#include "core/routines.h"

namespace vel {

// The maker's notice under the logo; the welcome window shows its second line.
inline constexpr const char* kProjectNotice =
    "An independent Quake 2 launcher of the Velmora project.";
inline constexpr const char* kMakersNotice = "Velmora - Marrow Edition 2.02\r\n"
                                             "An independent Quake 2 launcher of the Velmora "
                                             "project.";

// The project's web address as the build was configured with it; empty when there is none.
std::string ConfiguredWebSite();

class FrmAbout : public Form {
  public:
    FrmAbout();
    Control imgLogo;
    Label Label1;
    Label lblWebSite;
    Button cmdOK;
    Control picPointer;
};

class About {
  public:
    // An empty web site hides its label rather than pointing anywhere.
    About(Routines& r, const std::string& webSite = ConfiguredWebSite());
    void Wire();

    FrmAbout frmAbout;

    void cmdAbout_Click();
    // Shown without waiting and without its OK button while the launcher loads.
    void ShowSplash();
    // Closing resets the window, so a later About shows its OK button again.
    void CloseSplash();
    void lblWebSite_Click();

  private:
    void Form_Load();

    Routines& r_;
};

} // namespace vel
