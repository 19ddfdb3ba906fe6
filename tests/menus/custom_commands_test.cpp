/*
 * Tests the insert-command popup menu, the custom-command editor opened from it, and the command
 * box's history. WithMenu installs a handler on the platform's popup hook and clicks the insert
 * button, so the handler receives the menu the launcher built. Choose clicks an item by its path
 * of captions, and EditCommands runs a callback while the edit window is shown modally from that
 * menu. Accepted custom commands are counted in globals.UserCommandCount and saved through the
 * launcher's store, so a fresh Launcher reloads them.
 */
#include "support/launcher_fixture.h"
#include "support/menu_text.h"

namespace vel {
namespace {

using Lines = std::vector<std::string>;
constexpr const char* kAddPrompt = "Enter command to be added to the commands popup menu";

struct CustomCommandsTest : test::LauncherTest {
    CustomCommandsTest() { Make(); }
    CustomCommands& commands() { return launcher->customCommands; }
    FrmEditUser& window() { return launcher->customCommands.frmEditUser; }
    ComboBox& box() { return frm().cboAddidCommand; }
    // Opens the insert-command menu and hands it to `use`.
    void WithMenu(const std::function<void(MenuItem&)>& use) {
        // The hook stays set after the click; the next WithMenu replaces it.
        tp.dialogs.onPopupMenu = use;
        frm().cmdInsertCommand.Click();
    }
    void Choose(const Lines& path) {
        WithMenu([path](MenuItem& m) {
            MenuItem* item = test::MenuPath(m, path);
            // An ASSERT inside the lambda returns only from the lambda, so a missing item fails
            // the test without the click.
            ASSERT_NE(item, nullptr);
            item->Click();
        });
    }
    Lines CustomPart() {
        Lines shown;
        WithMenu(
            [&](MenuItem& m) { shown = test::MenuLines(*test::MenuPath(m, {"Insert Custom"})); });
        return shown;
    }
    // Runs `inWindow` inside the window opened from the menu.
    void EditCommands(const std::function<void()>& inWindow) {
        // The window is modal, so every press in `inWindow` happens before Choose returns. The
        // hook is cleared afterwards so later forms do not rerun the callback.
        tp.dialogs.onShowForm = [inWindow](Form&) { inWindow(); };
        Choose({"Insert Custom", "Edit Custom Comands..."});
        tp.dialogs.onShowForm = nullptr;
    }
    void ExpectAdd(const std::string& answer) {
        tp.dialogs.ExpectInput(kAddPrompt, "Enter command", answer);
    }
};

TEST_F(CustomCommandsTest, TheMenuOpensAtTheButtonWithFixedCommandsAndNoCustomOnes) {
    Lines shown;
    WithMenu([&](MenuItem& m) { shown = test::MenuLines(m); });
    EXPECT_EQ(tp.dialogs.popupAnchor, &frm().cmdInsertCommand);
    EXPECT_EQ(frm().ActiveControl(), &frm().cboAddidCommand);
    // In MenuLines each two blanks of indent mark one level of submenu, and "(disabled)" marks a
    // disabled item. With no custom commands and no patch, placeholders fill those parts.
    EXPECT_EQ(shown,
              (Lines{"Insert Command", "  +set logfile 1", "  +set cheats 1", "Insert Custom",
                     "  Edit Custom Comands...", "  -", "  No Custom Commands (disabled)", "+exec",
                     "  BaseQ2", "    No confgs found (disabled)", "  No Patch Selected (disabled)",
                     "    No Configs Found (disabled)"}));
}

TEST_F(CustomCommandsTest, InsertingAddsOnceIgnoringCaseAndReplacesBlanks) {
    struct Case {
        std::string before, command, after;
        bool refused;
    };
    // A chosen command is appended after one blank, or replaces a box holding only blanks. A
    // leading blank in the box is kept. A command already present, ignoring case, is refused with
    // a message and the text is left as it was.
    const Case cases[] = {
        {"", "+set logfile 1", "+set logfile 1", false},
        {"+set logfile 1", "+set cheats 1", "+set logfile 1 +set cheats 1", false},
        {"+SET LOGFILE 1", "+set logfile 1", "+SET LOGFILE 1", true},
        {"   ", "+set cheats 1", "+set cheats 1", false},
        {" +map q2dm1", "+set cheats 1", " +map q2dm1 +set cheats 1", false},
    };
    for (const Case& c : cases) {
        box().SetText(c.before);
        if (c.refused)
            tp.dialogs.ExpectMessage("'" + c.command + "' is already in the command line",
                                     "Already in command line", MsgButtons::OK,
                                     MsgIcon::Information, MsgAnswer::OK);
        Choose({"Insert Command", c.command});
        EXPECT_EQ(box().Text(), c.after) << c.before << " + " << c.command;
    }
    // A custom command with a bracket is found as typed.
    box().SetText("bind [ invprev");
    tp.dialogs.ExpectMessage("'bind [ invprev' is already in the command line",
                             "Already in command line", MsgButtons::OK, MsgIcon::Information,
                             MsgAnswer::OK);
    // Called directly with a bracket to show the command is matched as literal text.
    commands().InsertCommand("bind [ invprev");
    EXPECT_EQ(box().Text(), "bind [ invprev");
}

TEST_F(CustomCommandsTest, AddedCommandsReachTheMenuOnOkAndInsertThemselves) {
    EditCommands([&] {
        EXPECT_EQ(window().lstUserMenu.ListCount(), 0);
        EXPECT_FALSE(window().cmdRemove.Enabled());
        ExpectAdd("+set gravity 200");
        window().cmdAdd.PressFromUser();
        // Only two Add presses take three queued answers. The case-only duplicate is refused, then
        // the prompt appears again within the same press, and "+set timescale 2" is added.
        ExpectAdd("+SET GRAVITY 200");
        tp.dialogs.ExpectMessage("Command '+SET GRAVITY 200' already in user command menu",
                                 kAppTitle, MsgButtons::OK, MsgIcon::None, MsgAnswer::OK);
        ExpectAdd("+set timescale 2");
        window().cmdAdd.PressFromUser();
        window().cmdOK.PressFromUser();
    });
    EXPECT_FALSE(window().Visible());
    // The editor was shown modally. OK puts the accepted commands into the menu in the order
    // added, and choosing one inserts it into the command box.
    EXPECT_EQ(tp.dialogs.shownForms.back(), "Edit Custom Commands (modal)");
    EXPECT_EQ(launcher->globals.UserCommandCount, 2);
    EXPECT_EQ(CustomPart(),
              (Lines{"Edit Custom Comands...", "-", "+set gravity 200", "+set timescale 2"}));
    Choose({"Insert Custom", "+set timescale 2"});
    EXPECT_EQ(box().Text(), "+set timescale 2");
    EXPECT_EQ(tp.log.lines, (Lines{"Editing user menu...", "\tadding user menu item...",
                                   "\tadding user menu item...", "...Changes accepted"}));
}

TEST_F(CustomCommandsTest, TheTwentyFirstCommandFitsAndTheTwentySecondIsRefused) {
    EditCommands([&] {
        // All 21 are accepted; the 22nd press only shows the limit message. Menu slot 20 holds the
        // 21st command.
        for (int i = 1; i <= 21; ++i) {
            ExpectAdd("+set c" + std::to_string(i) + " 1");
            window().cmdAdd.PressFromUser();
        }
        tp.dialogs.ExpectMessage("Sorry only 21 user commands allowed", "Maximum user commands",
                                 MsgButtons::OK, MsgIcon::Information, MsgAnswer::OK);
        window().cmdAdd.PressFromUser();
        window().cmdOK.PressFromUser();
    });
    EXPECT_EQ(launcher->globals.UserCommandCount, 21);
    EXPECT_EQ(frm().mnuRMB_UserCom[20].Caption(), "+set c21 1");
    EXPECT_TRUE(frm().mnuRMB_UserCom[20].Visible());
}

TEST_F(CustomCommandsTest, RemoveAndClearAllAskFirstAndCancelLeavesTheMenuAsItWas) {
    EditCommands([&] {
        for (const char* c : {"+set a 1", "+set b 1", "+set c 1"}) {
            ExpectAdd(c);
            window().cmdAdd.PressFromUser();
        }
        window().cmdOK.PressFromUser();
    });
    // The menu is snapshotted so the cancelled edit can be shown to change nothing.
    const Lines before = CustomPart();
    EditCommands([&] {
        EXPECT_EQ(window().lstUserMenu.Items(), (Lines{"+set a 1", "+set b 1", "+set c 1"}));
        tp.dialogs.ExpectMessage("You must select a command to remove", "Nothing Selected!",
                                 MsgButtons::OK, MsgIcon::Information, MsgAnswer::OK);
        // Called directly because the Remove button is disabled while nothing is selected; the
        // handler still reports that nothing is selected.
        commands().cmdRemove_Click();
        // Setting the index and clicking the list selects the item and enables Remove. After a
        // removal nothing is selected, so Remove is disabled again.
        window().lstUserMenu.SetListIndex(1);
        window().lstUserMenu.Click();
        EXPECT_TRUE(window().cmdRemove.Enabled());
        tp.dialogs.ExpectMessage("Are you sure you want to remove\r\n+set b 1 ?",
                                 "Remove +set b 1?", MsgButtons::YesNo, MsgIcon::Question,
                                 MsgAnswer::No);
        window().cmdRemove.PressFromUser();
        EXPECT_EQ(window().lstUserMenu.ListCount(), 3);
        tp.dialogs.ExpectMessage("Are you sure you want to remove\r\n+set b 1 ?",
                                 "Remove +set b 1?", MsgButtons::YesNo, MsgIcon::Question,
                                 MsgAnswer::Yes);
        window().cmdRemove.PressFromUser();
        EXPECT_EQ(window().lstUserMenu.Items(), (Lines{"+set a 1", "+set c 1"}));
        EXPECT_FALSE(window().cmdRemove.Enabled());
        ExpectAdd("+set d 1");
        window().cmdAdd.PressFromUser();
        tp.dialogs.ExpectMessage("Clear all user commands!\r\nAre you sure?",
                                 "Clear All User Commands?", MsgButtons::YesNo, MsgIcon::Question,
                                 MsgAnswer::Yes);
        window().cmdClearAll.PressFromUser();
        EXPECT_EQ(window().lstUserMenu.ListCount(), 0);
        window().cmdClearAll.PressFromUser(); // an empty list asks nothing
        // Cancel discards the removal, the addition and the clearing: the menu and the count are
        // as before, though the log still records each step.
        window().cmdCancel.PressFromUser();
    });
    EXPECT_EQ(CustomPart(), before);
    EXPECT_EQ(launcher->globals.UserCommandCount, 3);
    EXPECT_TRUE(Has("\tremoving user menu item..."));
    EXPECT_TRUE(Has("\tclearing user menu..."));
    EXPECT_EQ(tp.log.lines.back(), "...Changes canceled");

    // Clearing and accepting leaves the disabled placeholder at the next opening.
    EditCommands([&] {
        tp.dialogs.ExpectMessage("Clear all user commands!\r\nAre you sure?",
                                 "Clear All User Commands?", MsgButtons::YesNo, MsgIcon::Question,
                                 MsgAnswer::Yes);
        window().cmdClearAll.PressFromUser();
        window().cmdOK.PressFromUser();
    });
    EXPECT_EQ(CustomPart(),
              (Lines{"Edit Custom Comands...", "-", "No Custom Commands (disabled)"}));
}

TEST_F(CustomCommandsTest, CustomCommandsSurviveARestart) {
    EditCommands([&] {
        ExpectAdd("+set gravity 200");
        window().cmdAdd.PressFromUser();
        ExpectAdd("+exec fast.cfg");
        window().cmdAdd.PressFromUser();
        window().cmdOK.PressFromUser();
    });
    box().SetText("+set cheats 1");
    // After CheckPatchName the box's list holds its text, which the restarted launcher's list
    // confirms. SaveStuff then writes everything through the shared platform settings that the new
    // Launcher loads.
    commands().CheckPatchName();
    launcher->store.SaveStuff();

    Launcher again(tp.platform, "");
    again.store.LoadStuff();
    EXPECT_EQ(again.globals.UserCommandCount, 2);
    EXPECT_EQ(again.frmMain.cboAddidCommand.Items(), (Lines{"+set cheats 1"}));
    Lines shown;
    tp.dialogs.onPopupMenu = [&](MenuItem& m) {
        shown = test::MenuLines(*test::MenuPath(m, {"Insert Custom"}));
    };
    again.frmMain.cmdInsertCommand.Click();
    EXPECT_EQ(shown, (Lines{"Edit Custom Comands...", "-", "+set gravity 200", "+exec fast.cfg"}));
}

TEST_F(CustomCommandsTest, TheHistoryKeepsFiveNewestTextsUniqueIgnoringCase) {
    // Focusing the box and then leaving it records its text in the history.
    auto leave = [&](const std::string& text) {
        frm().SetFocus(box());
        box().SetText(text);
        frm().SetFocus(frm().cmdRun_Quake);
    };
    for (const char* t : {"+set a 1", "+set b 1", "", "+set c 1", "+set d 1", "+set e 1"})
        leave(t);
    EXPECT_EQ(box().Items(), (Lines{"+set e 1", "+set d 1", "+set c 1", "+set b 1", "+set a 1"}));
    // The text is trimmed both in the box and in the history.
    leave("  +set f 1  ");
    EXPECT_EQ(box().Text(), "+set f 1");
    EXPECT_EQ(box().Items(), (Lines{"+set f 1", "+set e 1", "+set d 1", "+set c 1", "+set b 1"}));
    // A text equal to an entry apart from case stays in the box as typed but leaves the history
    // unchanged.
    leave("+SET C 1");
    EXPECT_EQ(box().Text(), "+SET C 1");
    EXPECT_EQ(box().Items(), (Lines{"+set f 1", "+set e 1", "+set d 1", "+set c 1", "+set b 1"}));
    // Enter in the box moves on to the Run button and records the text too.
    frm().SetFocus(box());
    box().SetText("+set g 1");
    // The cmdSetFocus button stands for Enter in the box: it moves the focus to Run and records
    // the text, still keeping five entries.
    frm().cmdSetFocus.Click();
    EXPECT_EQ(frm().ActiveControl(), &frm().cmdRun_Quake);
    EXPECT_EQ(box().Items().front(), "+set g 1");
    EXPECT_EQ(box().ListCount(), 5);
}

} // namespace
} // namespace vel
