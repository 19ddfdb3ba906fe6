/*
 * Checks the first-run welcome window, the About window and the order of windows at startup. Some
 * tests build the windows directly, and others build a launcher through the fixture's Make with a
 * command line, call startup.Form_Load and then read what the test platform recorded: the titles
 * of shown forms, log lines and shell starts. StartTest's Record installs a show hook that plays
 * the user in the modal windows, so it must run after Make and before Form_Load.
 */
#include "support/launcher_fixture.h"

namespace vel {
namespace {

using Lines = std::vector<std::string>;

// The texts are compared byte for byte, including the blank before each \r\n and the doubled blank
// before "profiles", so any change to the form's strings has to be made here too.
TEST(WelcomeWindow, TheWelcomeTextAndTitlesAreExact) {
    FrmFirstRun w;
    EXPECT_EQ(w.txtCredits.Text(),
              "Before you can use Velmora you will first need to set up \r\n"
              "your preferred options.\r\n"
              "\r\n"
              "If you want Velmora to be associated with Quake2 maps, \r\n"
              "demos and movies as well as Velmora  profiles then use the \"Setup File Types\" "
              "button.\r\n");
    EXPECT_EQ(w.Caption(), "Welcome To Velmora - Marrow Edition");
    EXPECT_EQ(
        w.lblApp.Caption(),
        "Velmora - Marrow Edition\r\nAn independent Quake 2 launcher of the Velmora project.");
    EXPECT_EQ(w.cmdFileTypes.Caption(), "Setup File Types");
    EXPECT_EQ(w.cmdOK.Caption(), "&OK");
    // The About label carries a version number that the welcome window's title does not.
    FrmAbout about;
    EXPECT_EQ(about.Label1.Caption(), "Velmora - Marrow Edition 2.02\r\nAn independent Quake 2 "
                                      "launcher of the Velmora project.");
}

// Adds to the launcher fixture a show hook that answers startup's windows as a player would.
struct StartTest : test::LauncherTest {
    // Records each window as it appears, with whether the About window shows its OK button.
    void Record() {
        // This replaces any earlier hook. The hook gets only a Form reference, so the address
        // comparisons tell which of the launcher's windows is being shown.
        tp.dialogs.onShowForm = [this](Form& f) {
            if (&f == &launcher->about.frmAbout)
                okShown.push_back(launcher->about.frmAbout.cmdOK.Visible());
            // Clicking OK inside the hook closes the modal welcome window, and startup then goes
            // on.
            if (&f == &launcher->firstRun.frmFirstRun) launcher->firstRun.frmFirstRun.cmdOK.Click();
            if (&f == &launcher->options.frmOptions) {
                // Ticking this box lets the test see, through globals.CheckForMaps, that the
                // options window's OK saved what it showed.
                launcher->options.frmOptions.chkCheckAllMaps.SetValue(1);
                launcher->options.frmOptions.cmdOK.Click();
            }
        };
    }
    // Holds one entry for each showing of the About window, in order; false means its OK button
    // was hidden, as it is for the splash.
    std::vector<bool> okShown;
};

TEST_F(StartTest, AFirstRunShowsTheSplashThenWelcomeThenOptionsThenTheWindow) {
    Make("/debug");
    Record();
    launcher->startup.Form_Load();
    // The splash comes first and is not modal, the welcome and options windows are modal, and the
    // main window comes last.
    EXPECT_EQ(tp.dialogs.shownForms,
              (Lines{"About", "Welcome To Velmora - Marrow Edition (modal)",
                     "Velmora Options (modal)", "Velmora - Marrow Edition"}));
    EXPECT_EQ(okShown, std::vector<bool>{false});
    EXPECT_FALSE(launcher->about.frmAbout.Visible());
    EXPECT_TRUE(launcher->globals.CheckForMaps);
    // Gives the position of a log line. For a missing line it gives the line count, because
    // std::find returns end.
    auto at = [this](const std::string& line) {
        return std::find(tp.log.lines.begin(), tp.log.lines.end(), line) - tp.log.lines.begin();
    };
    // The main window's log line is written before the welcome line, although the main window is
    // shown last.
    EXPECT_LT(at("Displaying main Velmora window"),
              at("first run of Velmroa, showing welcome window"));
    EXPECT_LT(at("first run of Velmroa, showing welcome window"), at("Chaning Options..."));
    EXPECT_LT(at("Chaning Options..."), at("\tChanges saved"));
    // Only this check proves the last line exists, because at() returns the line count for a
    // missing line.
    EXPECT_LT(at("\tChanges saved"), static_cast<long>(tp.log.lines.size()));
    EXPECT_FALSE(tp.dialogs.busy);

    // "About" afterwards has its OK button back, and OK closes it.
    frm().cmdAbout.Click();
    // Opened from the button, About is modal, unlike the splash.
    EXPECT_EQ(tp.dialogs.shownForms.back(), "About (modal)");
    EXPECT_EQ(okShown, (std::vector<bool>{false, true}));
    launcher->about.frmAbout.cmdOK.PressFromUser();
    EXPECT_FALSE(launcher->about.frmAbout.Visible());
}

TEST_F(StartTest, LaterRunsShowOnlyTheSplashAndGoNowShowsNothing) {
    // With FirstRun stored as 0, startup skips the welcome and options windows.
    tp.settings.Set("Settings", "FirstRun", "0");
    Make();
    Record();
    launcher->startup.Form_Load();
    EXPECT_EQ(tp.dialogs.shownForms, (Lines{"About", "Velmora - Marrow Edition"}));

    // A first run started to launch at once: no splash, no welcome, no options.
    tp.settings.Set("Settings", "FirstRun", "1");
    tp.settings.Set("Settings", "CloseOnRun", "0");
    tp.settings.Set("Settings", "CheckAllErrors", "0");
    tp.dialogs.shownForms.clear();
    // CloseOnRun is off, yet Form_Load starts the game once in the shell and ends by throwing
    // ProgramEnd.
    Make("/debug /forcerun /go:now");
    Record();
    EXPECT_THROW(launcher->startup.Form_Load(), ProgramEnd);
    EXPECT_TRUE(tp.dialogs.shownForms.empty());
    EXPECT_FALSE(Has("first run of Velmroa, showing welcome window"));
    EXPECT_EQ(tp.shell.started.size(), 1u);
}

// About is built from Routines and a site name rather than from a launcher, so the test owns every
// part.
TEST(AboutModel, TheWebLinkOpensTheSiteOrSaysWhy) {
    test::TestPlatform tp;
    Globals g;
    Routines r(tp.platform, g, "");
    About about(r, "velmora.example.org");
    about.Wire();
    Label& link = about.frmAbout.lblWebSite;
    EXPECT_TRUE(link.Visible());
    EXPECT_EQ(link.Caption(), "velmora.example.org");
    EXPECT_EQ(link.ToolTipText(), "Go to velmora.example.org");
    link.Click();
    ASSERT_EQ(tp.shell.opened.size(), 1u);
    EXPECT_EQ(tp.shell.opened[0].first, "https://velmora.example.org");
    // With this open result set, the next click must raise the critical message queued below, with
    // its exact text and answer.
    tp.shell.openResult = 31;
    tp.dialogs.ExpectMessage(
        "Unable to open web page\r\nPlease check that your browser\r\nis correctly installed.",
        "Unable To Open Page", MsgButtons::OK, MsgIcon::Critical, MsgAnswer::OK);
    link.Click();

    // An empty site name hides the link.
    About unset(r, "");
    EXPECT_FALSE(unset.frmAbout.lblWebSite.Visible());
}

} // namespace
} // namespace vel
