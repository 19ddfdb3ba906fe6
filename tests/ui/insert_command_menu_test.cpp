/*
 * Tests the insert menu behind the main window's ">" button and the custom-commands window it can
 * open. A Session builds one launcher run with both windows registered on a real dialog host,
 * loads the stored settings and shows the main window active. A second Session over the same test
 * platform therefore sees what the first one saved. WithInsertMenu clicks the button and, from a
 * timer, hands the open popup to the test's lambda. Message boxes and input dialogs are answered
 * by timers that look for the active modal widget.
 */
#include "support/test_platform.h"
#include "ui/dialog_host.h"
#include "ui/edit_user_window.h"
#include "ui/main_window.h"
#include "wiring/launcher.h"

#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace vel {
namespace {

// One run of the launcher: its main window and custom-commands window on the real Qt dialog
// host, with the settings read at the start.
struct Session {
    // Members are built in declaration order (dispatch, host, platform, launcher, window,
    // editUser), which is what lets this list pass host into platform and launcher into window;
    // reordering the fields would hand over objects not yet built.
    explicit Session(test::TestPlatform& tp)
        : platform{host,     tp.files, tp.settings,   tp.shell,
                   tp.clock, tp.log,   tp.dir.path(), tp.fileTypes},
          launcher(platform, ""), window(launcher, dispatch),
          editUser(launcher.customCommands.frmEditUser, dispatch, &window) {
        host.Register(launcher.frmMain, &window);
        host.Register(launcher.customCommands.frmEditUser, &editUser);
        // Settings are loaded before Refresh, so the window shows what a previous Session saved.
        launcher.store.LoadStuff();
        window.Refresh();
        window.show();
        window.activateWindow();
        // The popup and the key events need the main window to be the active one.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QPushButton* InsertButton() {
        // WidgetFor looks up a control by its form name; the cast gives null if it is not a push
        // button.
        return qobject_cast<QPushButton*>(window.WidgetFor("cmdInsertCommand"));
    }
    QComboBox* Box() { return qobject_cast<QComboBox*>(window.WidgetFor("cboAddidCommand")); }
    ui::Dispatcher dispatch;
    ui::DialogHost host{dispatch};
    Platform platform;
    Launcher launcher;
    ui::MainWindow window;
    ui::EditUserWindow editUser;
};

// Returns the first action whose text matches exactly, or null if there is none.
QAction* Action(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
        if (a->text() == text) return a;
    return nullptr;
}

QStringList Texts(QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions())
        out << (a->isSeparator() ? "-" : a->text()) + (a->isEnabled() ? "" : " (disabled)");
    return out;
}

// Clicks ">" and, inside the open menu, runs `inMenu` with the menu itself.
void WithInsertMenu(Session& s, const std::function<void(QMenu*)>& inMenu) {
    bool shown = false;
    // Armed before the click, so it runs once the menu is the active popup.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        shown = true;
        inMenu(menu);
        // An action that was triggered has already closed the menu, so only a menu still open is
        // closed here.
        if (QApplication::activePopupWidget() == menu) menu->close();
    });
    QTest::mouseClick(s.InsertButton(), Qt::LeftButton);
    // If shown is false, the timer never found a menu open.
    EXPECT_TRUE(shown);
}

struct InsertCommandMenuTest : ::testing::Test {
    test::TestPlatform tp;
    InsertCommandMenuTest() { tp.dir.MakeDir("start/baseq2"); }
};

TEST_F(InsertCommandMenuTest, TheMenuOpensBesideTheButtonAndInsertsAFixedCommand) {
    Session s(tp);
    WithInsertMenu(s, [&](QMenu* menu) {
        EXPECT_EQ(Texts(menu), (QStringList{"Insert Command", "Insert Custom", "+exec"}));
        QMenu* fixed = Action(menu, "Insert Command")->menu();
        EXPECT_EQ(Texts(fixed), (QStringList{"+set logfile 1", "+set cheats 1"}));
        EXPECT_EQ(Texts(Action(menu, "Insert Custom")->menu()),
                  (QStringList{"Edit Custom Comands...", "-", "No Custom Commands (disabled)"}));
        // Triggering the action as a click would puts its text into the command combo, both in the
        // widget and in the launcher's form.
        Action(fixed, "+set cheats 1")->trigger();
    });
    EXPECT_EQ(s.Box()->currentText(), "+set cheats 1");
    EXPECT_EQ(s.launcher.frmMain.cboAddidCommand.Text(), "+set cheats 1");
}

TEST_F(InsertCommandMenuTest, ACommandAddedInItsWindowIsInTheMenuAndSurvivesARestart) {
    {
        Session s(tp);
        WithInsertMenu(s, [&](QMenu* menu) {
            // The edit action opens the custom-commands window modally, so this timer runs inside
            // it; the inner timer answers the input dialog that Add raises.
            QTimer::singleShot(0, [&] {
                ASSERT_TRUE(s.editUser.isVisible());
                EXPECT_EQ(s.editUser.windowTitle(), "Edit Custom Commands");
                QTimer::singleShot(0, [] {
                    auto* input = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
                    ASSERT_NE(input, nullptr);
                    EXPECT_EQ(input->windowTitle(), "Enter command");
                    input->setTextValue("+set gravity 200");
                    input->accept();
                });
                s.editUser.findChild<QPushButton*>("cmdAdd")->click();
                s.editUser.findChild<QPushButton*>("cmdOK")->click();
            });
            Action(Action(menu, "Insert Custom")->menu(), "Edit Custom Comands...")->trigger();
        });
        EXPECT_FALSE(s.editUser.isVisible());
        // Saved by hand before the Session is destroyed, because the next Session reads only what
        // LoadStuff finds.
        s.launcher.store.SaveStuff();
    }
    Session again(tp);
    WithInsertMenu(again, [&](QMenu* menu) {
        QMenu* custom = Action(menu, "Insert Custom")->menu();
        EXPECT_EQ(Texts(custom), (QStringList{"Edit Custom Comands...", "-", "+set gravity 200"}));
        Action(custom, "+set gravity 200")->trigger();
    });
    EXPECT_EQ(again.Box()->currentText(), "+set gravity 200");
}

// Remove goes grey once its entry is gone; the focus then goes to OK, not to "Clear All",
// which the next Enter would press.
TEST_F(InsertCommandMenuTest, AfterRemoveEnterPressesOKNotClearAll) {
    Session s(tp);
    // Two commands are seeded straight into the count and the menu captions, which the edit window
    // lists from.
    s.launcher.globals.UserCommandCount = 2;
    s.launcher.frmMain.mnuRMB_UserCom[0].SetCaption("+set a 1");
    s.launcher.frmMain.mnuRMB_UserCom[1].SetCaption("+set b 2");
    QStringList asked;
    QTimer answer; // says Yes to the question about removing, No to any other
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        asked << box->windowTitle();
        // Yes is picked only for a box whose title starts with "Remove"; any other question gets
        // No.
        box->button(box->windowTitle().startsWith("Remove") ? QMessageBox::Yes : QMessageBox::No)
            ->click();
    });
    answer.start(20);
    QString focused;
    QTimer::singleShot(50, [&] {
        auto* list = s.editUser.findChild<QListWidget*>("lstUserMenu");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
        auto* remove = s.editUser.findChild<QPushButton*>("cmdRemove");
        // The focus is put on Remove by Tab, so the Return that follows presses it.
        remove->setFocus(Qt::TabFocusReason);
        QTest::keyClick(remove, Qt::Key_Return);
        QWidget* now = s.editUser.focusWidget();
        focused = now ? now->objectName() : "";
        // If no control has the focus, the key goes to the window.
        QTest::keyClick(now ? now : &s.editUser, Qt::Key_Return);
        if (s.editUser.isVisible()) s.editUser.close();
    });
    s.dispatch.Run([&] { s.launcher.customCommands.EditUserCommands(); });
    // One question only: the second Return pressed OK, which asks nothing.
    EXPECT_EQ(asked, QStringList{"Remove +set a 1?"});
    EXPECT_EQ(focused, "cmdOK");
    EXPECT_EQ(s.launcher.globals.UserCommandCount, 1);
    // The remaining command moves up into slot 0.
    EXPECT_EQ(s.launcher.frmMain.mnuRMB_UserCom[0].Caption(), "+set b 2");
}

} // namespace
} // namespace vel
