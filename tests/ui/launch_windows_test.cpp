/*
 * Exercises the launch windows (batch-file folder tree, command-line preview and countdown) and
 * the main window's password box, each as a real Qt window registered for its launcher form. The
 * fixture keeps the launcher open after a launch and sets a map name, so there is a command line
 * to build. Tests queue input on timers, enter dispatch.Run and afterwards look at what the test
 * shell started. Run returns false once the launcher has ended inside it, and Ended then reports
 * true.
 */
#include "dialog_host_fixture.h"
#include "ui/launch_windows.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

namespace vel {
namespace {

// The launch windows shown by the real dialog host, driven as a player would.
struct LaunchWindowsTest : test::QtLauncherTest {

    LaunchWindowsTest() {
        launcher = std::make_unique<Launcher>(platform, "");
        // With Close On Run off, a start does not end the launcher.
        launcher->frmMain.chkCloseOnRun.SetValue(0);
        launcher->frmMain.cboMapName.SetText("q2dm1");
    }
};

TEST_F(LaunchWindowsTest, TheBatchFolderTreeOpensScrolledToTheQuake2Folder) {
    // Sixty folders a100 to a159, each with a subfolder, sort before "start", pushing the Quake2
    // folder below the first screen of the tree so the view has to scroll to it.
    for (int i = 0; i < 60; ++i)
        tp.dir.MakeDir("a" + std::to_string(100 + i) + "/inside");
    ui::BatchFileWindow window(launcher->launching.frmBatchFile, dispatch);
    host.Register(launcher->launching.frmBatchFile, &window);
    bool inView = false;
    QString current;
    QTimer::singleShot(50, [&] {
        auto* tree = Find<QTreeView>(&window, "dirBatch");
        // Polls up to 150 times at 20 ms, about 3 s, because the folder model fills in while the
        // loop runs; it stops once the current index is set and its centre lies inside the
        // viewport.
        for (int i = 0; i < 150 && !inView; ++i) {
            QTest::qWait(20);
            QModelIndex index = tree->currentIndex();
            inView = index.isValid() &&
                     tree->viewport()->rect().contains(tree->visualRect(index).center());
            current = index.data(QFileSystemModel::FilePathRole).toString();
        }
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    dispatch.Run([&] { launcher->launching.ShowBatchFile(); });
    EXPECT_EQ(current.toStdString(), tp.Start());
    EXPECT_TRUE(inView);
}

// An emptied name comes back selected after the box that says so: what is typed replaces it.
TEST_F(LaunchWindowsTest, AnEmptiedBatchNameComesBackSelected) {
    ui::BatchFileWindow window(launcher->launching.frmBatchFile, dispatch);
    host.Register(launcher->launching.frmBatchFile, &window);
    QStringList told;
    QTimer answer;
    // Records each message box as "title: text" and presses its Ok button.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            told << box->windowTitle() + ": " + box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    answer.start(20);
    QString typed;
    // With the window as context object, the timer is dropped if the window is destroyed first.
    QTimer::singleShot(50, &window, [&] {
        auto* name = Find<QLineEdit>(&window, "txtBatch");
        name->selectAll();
        QTest::keyClick(name, Qt::Key_Delete);
        // OK with an empty name raises the box, which the timer answers; typing afterwards yields
        // exactly "night" only if the refilled name came back selected and was replaced.
        QTest::mouseClick(Find<QPushButton>(&window, "cmdOK"), Qt::LeftButton);
        QTest::keyClicks(name, "night");
        typed = name->text();
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    dispatch.Run([&] { launcher->launching.ShowBatchFile(); });
    EXPECT_EQ(told, QStringList{"No Name!: You must enter a name for the batch file"});
    EXPECT_EQ(typed, "night");
}

// The preview's line is a text box like any other: Tab goes on to the buttons, it types no tab.
TEST_F(LaunchWindowsTest, TabInThePreviewMovesOnAndTypesNothing) {
    ui::ComLineWindow window(launcher->launching.frmComLine, dispatch);
    host.Register(launcher->launching.frmComLine, &window);
    QString before, after, focused;
    QTimer::singleShot(50, &window, [&] {
        auto* line = Find<QPlainTextEdit>(&window, "txtComLine");
        before = line->toPlainText();
        line->setFocus();
        // A QPlainTextEdit inserts a tab by default; here Tab must move the focus on and leave the
        // text as it was.
        QTest::keyClick(line, Qt::Key_Tab);
        after = line->toPlainText();
        focused = window.focusWidget() ? window.focusWidget()->objectName() : "";
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    dispatch.Run([&] { launcher->launching.ShowComLine(); });
    EXPECT_FALSE(before.isEmpty());
    EXPECT_EQ(after, before);
    EXPECT_NE(focused.toStdString(), "txtComLine");
    EXPECT_TRUE(tp.shell.started.empty());
}

TEST_F(LaunchWindowsTest, TheCountdownWindowTicksToTheLaunchAndCloses) {
    ui::WaitWindow window(launcher->launching.frmWait, dispatch);
    host.Register(launcher->launching.frmWait, &window);
    // A 20 ms interval lets the two-second countdown tick through within the test.
    launcher->launching.frmWait.Timer1.SetInterval(20);
    QStringList titles;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (titles.isEmpty() || titles.back() != window.windowTitle())
            titles << window.windowTitle();
    });
    // A 1 ms watcher records each distinct title as the countdown changes it.
    watch.start(1);
    dispatch.Run([&] { launcher->launching.ShowWait(2); });
    EXPECT_EQ(tp.shell.started.size(), 1u);
    EXPECT_FALSE(window.isVisible());
    // The title counts down from 2, then shows 1 before the launch.
    EXPECT_EQ(titles.front(), "Launch Quake2 : 2");
    EXPECT_TRUE(titles.contains("Launch Quake2 : 1"));
}

TEST_F(LaunchWindowsTest, ClosingTheLauncherInsideTheCountdownStopsWhatOpenedIt) {
    // With "/end" on its command line the launcher ends after the launch, so Run returns false.
    launcher = std::make_unique<Launcher>(platform, "/end");
    launcher->frmMain.cboMapName.SetText("q2dm1");
    ui::WaitWindow window(launcher->launching.frmWait, dispatch);
    host.Register(launcher->launching.frmWait, &window);
    launcher->launching.frmWait.Timer1.SetInterval(10);
    bool after = false;
    EXPECT_FALSE(dispatch.Run([&] {
        launcher->launching.ShowWait(1);
        after = true;
    }));
    EXPECT_TRUE(dispatch.Ended());
    // after stays false: once the launcher ended, control never came back to this lambda after
    // ShowWait.
    EXPECT_FALSE(after);
    EXPECT_EQ(tp.shell.started.size(), 1u);
}

TEST_F(LaunchWindowsTest, EscapeCancelsTheCountdown) {
    ui::WaitWindow window(launcher->launching.frmWait, dispatch);
    host.Register(launcher->launching.frmWait, &window);
    QTimer::singleShot(50, [&] { QTest::keyClick(&window, Qt::Key_Escape); });
    // A 30-second countdown, so only the Escape can end it.
    dispatch.Run([&] { launcher->launching.ShowWait(30); });
    EXPECT_TRUE(tp.shell.started.empty());
    // The timer is off, so no later tick can start the game.
    EXPECT_FALSE(launcher->launching.frmWait.Timer1.Enabled());
}

TEST_F(LaunchWindowsTest, ThePreviewStartsWhatThePlayerTyped) {
    ui::ComLineWindow window(launcher->launching.frmComLine, dispatch);
    host.Register(launcher->launching.frmComLine, &window);
    QTimer::singleShot(50, [&] {
        auto* text = Find<QPlainTextEdit>(&window, "txtComLine");
        // The preview is built from the launcher's settings, which give the deathmatch option by
        // default.
        EXPECT_TRUE(text->toPlainText().startsWith("Quake2.exe +set deathmatch 1"));
        // The edited text, not the built line, is what Start hands to the shell.
        text->setPlainText("Quake2.exe +map base1");
        QTest::mouseClick(Find<QPushButton>(&window, "cmdStartQ2"), Qt::LeftButton);
        QTest::mouseClick(Find<QPushButton>(&window, "cmdClose"), Qt::LeftButton);
    });
    dispatch.Run([&] { launcher->launching.ShowComLine(); });
    EXPECT_EQ(window.windowTitle(), "Quake2 Command Line");
    ASSERT_EQ(tp.shell.started.size(), 1u);
    EXPECT_EQ(tp.shell.started[0].first, "Quake2.exe +map base1");
}

// With Close On Run the preview goes with the main window: left open, its modal loop kept the
// launcher from ending after the game had started.
TEST_F(LaunchWindowsTest, StartingFromThePreviewWithCloseOnRunEndsTheLauncher) {
    launcher->frmMain.chkCloseOnRun.SetValue(1);
    // holdWatch keeps the started game's watch pending, so the launcher waits until settled is
    // called.
    tp.shell.holdWatch = true;
    ui::ComLineWindow window(launcher->launching.frmComLine, dispatch);
    host.Register(launcher->launching.frmComLine, &window);
    bool leftOpen = false;
    QTimer::singleShot(50, [&] {
        QTest::mouseClick(Find<QPushButton>(&window, "cmdStartQ2"), Qt::LeftButton);
        // If the preview is still up after a second, Close is clicked so the loop ends rather than
        // hanging the test.
        QTimer::singleShot(1000, &window, [&] {
            leftOpen = window.isVisible();
            if (leftOpen) QTest::mouseClick(Find<QPushButton>(&window, "cmdClose"), Qt::LeftButton);
        });
    });
    EXPECT_TRUE(dispatch.Run([&] { launcher->launching.ShowComLine(); }));
    EXPECT_FALSE(leftOpen);
    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(tp.shell.started.size(), 1u);
    // Settling the watch ends the launcher inside this Run, which returns false.
    EXPECT_FALSE(dispatch.Run([&] { tp.shell.lastWatch.settled(); }));
    EXPECT_TRUE(dispatch.Ended());
}

// A map whose name is not UTF-8 keeps its bytes in a line the player added to.
TEST_F(LaunchWindowsTest, ThePreviewKeepsTheBytesOfWhatThePlayerDidNotType) {
    // With the multiplayer options off, the line carries just the map settings.
    launcher->frmMain.chkMPOptions.SetValue(0);
    launcher->frmMain.cboMapName.SetText("caf\xE9");
    ui::ComLineWindow window(launcher->launching.frmComLine, dispatch);
    host.Register(launcher->launching.frmComLine, &window);
    std::string shown;
    QTimer::singleShot(50, [&] {
        auto* text = Find<QPlainTextEdit>(&window, "txtComLine");
        shown = text->toPlainText().toStdString();
        text->moveCursor(QTextCursor::End);
        QTest::keyClicks(text, " +set x 1");
        QTest::mouseClick(Find<QPushButton>(&window, "cmdStartQ2"), Qt::LeftButton);
        QTest::mouseClick(Find<QPushButton>(&window, "cmdClose"), Qt::LeftButton);
    });
    dispatch.Run([&] { launcher->launching.ShowComLine(); });
    ASSERT_EQ(tp.shell.started.size(), 1u);
    // The text box shows a substitute where the byte is not valid UTF-8.
    EXPECT_NE(shown.find("caf\xEF\xBF\xBD"), std::string::npos) << shown;
    const std::string& started = tp.shell.started[0].first;
    // The started line keeps the raw byte and adds what was typed after it.
    EXPECT_NE(started.find("+set map \"caf\xE9\" +set x 1"), std::string::npos) << started;
}

TEST_F(LaunchWindowsTest, AClickOnTheGreyedPasswordBoxSwitchesThePasswordOn) {
    ui::MainWindow window(*launcher, dispatch);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    FrmMain& frm = launcher->frmMain;
    // Ticking and then unticking leaves the password box disabled through the change itself.
    frm.chkPassword.SetValue(1);
    frm.chkPassword.SetValue(0);
    ASSERT_FALSE(frm.txtPassword.Enabled());
    QWidget* box = window.WidgetFor("txtPassword");
    // The centre is mapped into window coordinates because childAt takes them.
    QPoint centre = box->mapTo(&window, box->rect().center());
    QWidget* under = window.childAt(centre);
    ASSERT_NE(under, nullptr);
    // A label lies over the greyed box and takes its clicks.
    EXPECT_EQ(under->objectName(), "lblPasswrdClick");
    QTest::mouseClick(under, Qt::LeftButton);
    EXPECT_EQ(frm.chkPassword.Value(), 1);
    EXPECT_TRUE(box->isEnabled());
    // Once the box is enabled, it is again the topmost child at that point.
    EXPECT_EQ(window.childAt(centre), box);
}

} // namespace
} // namespace vel
