// The launcher's smaller windows as the program builds them: each opens with its first control
// showing the focus, Enter presses its default button and Escape its cancel button.

#include "dialog_host_fixture.h"
#include "ui/launcher_windows.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

namespace vel {
namespace {

struct DialogKeysTest : test::QtLauncherTest {
    std::unique_ptr<ui::LauncherWindows> windows;
    DialogKeysTest() { tp.dir.WriteFile("start/baseq2/qconsole.log", "old"); }
    // A launcher with its windows not built yet: each is shown for the first time.
    void Fresh() {
        windows.reset();
        launcher = std::make_unique<Launcher>(platform, "");
        windows = std::make_unique<ui::LauncherWindows>(*launcher, dispatch, host);
        launcher->globals.ConsoleLogDir = "baseq2";
        // The launcher stays after a launch.
        launcher->frmMain.chkCloseOnRun.SetValue(0);
    }
};

struct Dialog {
    const char* title;
    const char* first; // the control that has the focus on opening
    std::function<void(Launcher&)> open;
    // What Enter did, and what Escape did in a launcher of its own.
    std::function<void(Launcher&, test::TestPlatform&)> afterEnter, afterEscape;
};

TEST_F(DialogKeysTest, EachWindowFocusesItsFirstControlAndTakesEnterAndEscape) {
    // What the old-log and batch file windows answered.
    bool logGoesOn = false;
    std::optional<BatchFilePath> batch;
    const Dialog dialogs[] = {
        {"Quake2 Command Line", "txtComLine", [](Launcher& l) { l.launching.ShowComLine(); },
         // The line is one line: Enter starts it, and the preview stays for another try.
         [](Launcher&, test::TestPlatform& tp) { EXPECT_EQ(tp.shell.started.size(), 1u); },
         // Escape starts nothing: the one start is Enter's.
         [](Launcher&, test::TestPlatform& tp) { EXPECT_EQ(tp.shell.started.size(), 1u); }},
        {"QConsole.log file already in baseq2", "txtDest",
         [&logGoesOn](Launcher& l) { logGoesOn = l.checks.ShowLogFound(); },
         // Enter goes on with the launch and leaves the old log alone.
         [&logGoesOn](Launcher&, test::TestPlatform& tp) {
             EXPECT_TRUE(logGoesOn);
             EXPECT_EQ(tp.dir.ReadFile("start/baseq2/qconsole.log"), "old");
         },
         [&logGoesOn](Launcher&, test::TestPlatform&) { EXPECT_FALSE(logGoesOn); }},
        {"Velmora Address Book",
         "lstName",
         [](Launcher& l) { l.addressBookEditor.GoAddressBook(); },
         {},
         {}},
        {"Edit Custom Commands", "lstUserMenu",
         [](Launcher& l) { l.customCommands.EditUserCommands(); },
         [](Launcher& l, test::TestPlatform&) { EXPECT_EQ(l.globals.UserCommandCount, 1); },
         [](Launcher& l, test::TestPlatform&) { EXPECT_EQ(l.globals.UserCommandCount, 0); }},
        {"About", "cmdOK", [](Launcher& l) { l.about.cmdAbout_Click(); }, {}, {}},
        {"Create Batch File", "dirBatch",
         [&batch](Launcher& l) { batch = l.launching.ShowBatchFile(); },
         [&batch](Launcher&, test::TestPlatform&) { EXPECT_NE(batch ? batch->name : "", ""); },
         [&batch](Launcher&, test::TestPlatform&) { EXPECT_EQ(batch ? batch->name : "", ""); }},
    };
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        Fresh();
        for (const Dialog& d : dialogs) {
            SCOPED_TRACE(std::string(d.title) + (key == Qt::Key_Return ? " Enter" : " Escape"));
            QString title, focused;
            bool shown = false, stillShown = true, closedByEscape = false;
            // The window is looked at once it has taken the focus: made on its first showing,
            // it may come up after the loop has started (slowly under the sanitizers).
            std::function<void()> look;
            int tries = 0;
            look = [&] {
                if ((!QApplication::activeModalWidget() || !QApplication::focusWidget()) &&
                    ++tries < 100) {
                    QTimer::singleShot(20, look);
                    return;
                }
                QWidget* w = QApplication::activeModalWidget();
                ASSERT_NE(w, nullptr);
                title = w->windowTitle();
                QWidget* f = QApplication::focusWidget();
                focused = f ? f->objectName() : QString();
                shown = w->testAttribute(Qt::WA_KeyboardFocusChange);
                // A command in the window's list, as "Add" leaves it: OK keeps it, Cancel not.
                if (w->findChild<QWidget*>("lstUserMenu"))
                    launcher->customCommands.frmEditUser.lstUserMenu.AddItem("+set cheats 1");
                QTest::keyClick(f ? f : w, key);
                stillShown = w->isVisible();
                if (stillShown) {
                    QTest::keyClick(w, Qt::Key_Escape);
                    closedByEscape = !w->isVisible();
                }
            };
            QTimer::singleShot(50, look);
            dispatch.Run([&] { d.open(*launcher); });
            EXPECT_EQ(title.toStdString(), d.title);
            EXPECT_EQ(focused.toStdString(), d.first);
            EXPECT_TRUE(shown) << "the focus shows";
            const bool staysOpen = key == Qt::Key_Return && std::string(d.first) == "txtComLine";
            EXPECT_EQ(stillShown, staysOpen);
            if (staysOpen) {
                EXPECT_TRUE(closedByEscape);
            }
            auto& check = key == Qt::Key_Return ? d.afterEnter : d.afterEscape;
            if (check) check(*launcher, tp);
        }
    }
}

// Delete pressed once, the old-log window opens again at its first control: Enter there goes on
// with the launch and leaves the new log alone, where the focus left on Delete deleted it.
TEST_F(DialogKeysTest, TheOldLogWindowOpensAgainAtItsFirstControl) {
    Fresh();
    auto open = [&](const std::function<void(QWidget*)>& act) {
        bool goesOn = false;
        std::function<void()> look;
        int tries = 0;
        look = [&] {
            QWidget* w = QApplication::activeModalWidget();
            if ((!w || !w->focusWidget()) && ++tries < 100) {
                QTimer::singleShot(20, look);
                return;
            }
            ASSERT_NE(w, nullptr);
            act(w);
        };
        QTimer::singleShot(50, look);
        dispatch.Run([&] { goesOn = launcher->checks.ShowLogFound(); });
        return goesOn;
    };
    EXPECT_TRUE(open([](QWidget* w) {
        QTest::mouseClick(w->findChild<QWidget*>("cdmDelete"), Qt::LeftButton);
    }));
    EXPECT_FALSE(tp.dir.ReadFile("start/baseq2/qconsole.log").has_value());
    tp.dir.WriteFile("start/baseq2/qconsole.log", "precious");
    QString focused;
    EXPECT_TRUE(open([&focused](QWidget* w) {
        focused = w->focusWidget()->objectName();
        QTest::keyClick(w->focusWidget(), Qt::Key_Return);
    }));
    EXPECT_EQ(focused.toStdString(), "txtDest");
    EXPECT_EQ(tp.dir.ReadFile("start/baseq2/qconsole.log"), "precious");
}

} // namespace
} // namespace vel
