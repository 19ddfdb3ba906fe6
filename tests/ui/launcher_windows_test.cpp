#include "dialog_host_fixture.h"
#include "ui/about_window.h"
#include "ui/address_book_windows.h"
#include "ui/document_list_window.h"
#include "ui/edit_user_window.h"
#include "ui/file_types_window.h"
#include "ui/first_run_window.h"
#include "ui/launch_windows.h"
#include "ui/launcher_windows.h"
#include "ui/options_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace vel {
namespace {

// What a player sees of a window: its title and every named control's text, items, state,
// tip and whether it shows.
std::string Seen(QWidget* window) {
    QStringList lines{window->objectName() + " \"" + window->windowTitle() + "\""};
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith("qt_")) continue;
        QString line = w->objectName() + (w->isVisibleTo(window) ? "" : " hidden") +
                       (w->isEnabled() ? "" : " grey");
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            line += " \"" + b->text() + "\"" + (b->isChecked() ? " checked" : "");
        if (auto* l = qobject_cast<QLabel*>(w)) line += " \"" + l->text() + "\"";
        if (auto* e = qobject_cast<QLineEdit*>(w)) line += " \"" + e->text() + "\"";
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            line += " \"" + c->currentText() + "\" [";
            for (int i = 0; i < c->count(); ++i)
                line += c->itemText(i) + ";";
            line += "]";
        }
        if (auto* list = qobject_cast<QListWidget*>(w))
            for (int i = 0; i < list->count(); ++i)
                line += " [" + list->item(i)->text() + "]";
        if (!w->toolTip().isEmpty()) line += " tip \"" + w->toolTip() + "\"";
        lines << line;
    }
    return lines.join("\n").toStdString();
}

bool Built(const char* name) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == name) return true;
    return false;
}

// The launcher's windows as the program builds them, over a loaded start.
struct LauncherWindowsTest : test::QtLauncherTest {
    std::unique_ptr<ui::LauncherWindows> windows;

    LauncherWindowsTest() {
        tp.dir.MakeDir("start/baseq2/maps");
        tp.dir.WriteFile("start/baseq2/maps/q2dm1.bsp", "IBSP");
        tp.settings.Set("Settings", "FirstRun", "0");
        launcher = std::make_unique<Launcher>(platform, "");
    }
};

// A window of a kind as it was built at start before.
template <class W, class Model> auto AtStart(Model& form, ui::Dispatcher& d) {
    return [&form, &d]() -> std::unique_ptr<QWidget> { return std::make_unique<W>(form, d); };
}

TEST_F(LauncherWindowsTest, OnlyTheMainWindowIsBuiltAtStartAndTheOthersOpenAsTheyDidBefore) {
    auto& l = *launcher;
    auto& d = dispatch;
    struct Case {
        Form& form;
        const char* title;
        std::function<std::unique_ptr<QWidget>()> atStart;
    };
    const std::vector<Case> cases = {
        {l.launching.frmComLine, "Quake2 Command Line",
         AtStart<ui::ComLineWindow>(l.launching.frmComLine, d)},
        // The countdown window is titled when a launch counts down.
        {l.launching.frmWait, "", AtStart<ui::WaitWindow>(l.launching.frmWait, d)},
        {l.launching.frmBatchFile, "Create Batch File",
         AtStart<ui::BatchFileWindow>(l.launching.frmBatchFile, d)},
        {l.checks.frmLogFound, "QConsole.log file already in <dir>",
         AtStart<ui::LogFoundWindow>(l.checks.frmLogFound, d)},
        {l.addressBookEditor.frmAddressBook, "Velmora Address Book",
         AtStart<ui::AddressBookWindow>(l.addressBookEditor.frmAddressBook, d)},
        {l.addressBookEditor.frmNew, "Add New Alias",
         AtStart<ui::AliasEntryWindow>(l.addressBookEditor.frmNew, d)},
        {l.addressBookEditor.frmEditAlias, "Edit Alias",
         AtStart<ui::AliasEntryWindow>(l.addressBookEditor.frmEditAlias, d)},
        {l.customCommands.frmEditUser, "Edit Custom Commands",
         AtStart<ui::EditUserWindow>(l.customCommands.frmEditUser, d)},
        {l.fileAssociations.frmFileTypes, "Velmora File Types",
         AtStart<ui::FileTypesWindow>(l.fileAssociations.frmFileTypes, d)},
        {l.options.frmOptions, "Velmora Options",
         AtStart<ui::OptionsWindow>(l.options.frmOptions, d)},
        {l.documents.frmSelectTextFile, "Select File To View",
         AtStart<ui::DocumentListWindow>(l.documents.frmSelectTextFile, d)},
        {l.firstRun.frmFirstRun, "Welcome To Velmora - Marrow Edition",
         AtStart<ui::FirstRunWindow>(l.firstRun.frmFirstRun, d)},
        {l.about.frmAbout, "About", AtStart<ui::AboutWindow>(l.about.frmAbout, d)},
    };
    // Each window as it was built at start before, beside the program's windows, parked under
    // another name so that only the program's windows answer to theirs.
    std::vector<std::unique_ptr<QWidget>> before;
    for (const Case& c : cases) {
        before.push_back(c.atStart());
        before.back()->setObjectName("before_" + before.back()->objectName());
    }

    windows = std::make_unique<ui::LauncherWindows>(l, dispatch, host);
    EXPECT_TRUE(Built("frmMain"));
    ASSERT_TRUE(dispatch.Run([&] { l.startup.Form_Load(); }));
    // Loading built none of them (the splash of a quick start included).
    for (const Case& c : cases)
        EXPECT_FALSE(Built(c.form.Name().c_str())) << c.form.Name();

    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].form.Name());
        QWidget* window = host.Window(cases[i].form);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(Built(cases[i].form.Name().c_str()));
        EXPECT_EQ(window->windowTitle().toStdString(), cases[i].title);
        EXPECT_FALSE(window->windowIcon().isNull());
        std::string early = Seen(before[i].get());
        early.replace(0, 7, "");
        EXPECT_EQ(Seen(window), early);
    }
    // The alias windows belong to the address book window, the others to the main window or
    // to none.
    EXPECT_EQ(host.Window(l.addressBookEditor.frmNew)->parentWidget(),
              host.Window(l.addressBookEditor.frmAddressBook));
    EXPECT_EQ(host.Window(l.options.frmOptions)->parentWidget(), &windows->main());
    EXPECT_EQ(host.Window(l.about.frmAbout)->parentWidget(), nullptr);
}

TEST_F(LauncherWindowsTest, TheSplashAppearsOnlyWhenLoadingIsSlow) {
    auto& l = *launcher;
    windows = std::make_unique<ui::LauncherWindows>(l, dispatch, host);
    // A quick start: the splash is asked for and closed before it would show.
    dispatch.Run([&] { l.about.ShowSplash(); });
    EXPECT_TRUE(l.about.frmAbout.Visible());
    EXPECT_FALSE(Built("frmAbout"));
    dispatch.Run([&] { l.about.CloseSplash(); });
    QTest::qWait(ui::LauncherWindows::kSplashLateMs + 100);
    EXPECT_FALSE(Built("frmAbout"));

    // A slow one: still loading when events run after the wait, it shows without its OK.
    dispatch.Run([&] { l.about.ShowSplash(); });
    QTest::qWait(ui::LauncherWindows::kSplashLateMs + 100);
    ASSERT_TRUE(Built("frmAbout"));
    QWidget* splash = host.Window(l.about.frmAbout);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_FALSE(Find<QAbstractButton>(splash, "cmdOK")->isVisible());
    dispatch.Run([&] { l.about.CloseSplash(); });
    EXPECT_FALSE(splash->isVisible());
}

TEST_F(LauncherWindowsTest, TheSplashStaysAwayFromABoxTheStartWaitsOn) {
    auto& l = *launcher;
    windows = std::make_unique<ui::LauncherWindows>(l, dispatch, host);
    bool splashOverBox = true;
    QTimer::singleShot(ui::LauncherWindows::kSplashLateMs + 200, [&] {
        splashOverBox = Built("frmAbout");
        if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_Escape);
    });
    dispatch.Run([&] {
        l.about.ShowSplash();
        l.routines.MsgBox("Waiting", MsgButtons::OK, MsgIcon::Information, "A Question");
    });
    EXPECT_FALSE(splashOverBox);
    dispatch.Run([&] { l.about.CloseSplash(); });
}

TEST_F(LauncherWindowsTest, AboutFromItsButtonOpensAtOnce) {
    auto& l = *launcher;
    windows = std::make_unique<ui::LauncherWindows>(l, dispatch, host);
    bool shown = false;
    QTimer::singleShot(50, [&] {
        QWidget* about = host.Window(l.about.frmAbout);
        shown = about->isVisible();
        QTest::keyClick(about, Qt::Key_Escape);
    });
    dispatch.Run([&] { l.frmMain.cmdAbout.Click(); });
    EXPECT_TRUE(shown);
    EXPECT_FALSE(l.about.frmAbout.Visible());
}

// Alt with a letter that is no access key types nothing into the box with the focus, as on
// Windows; the letter alone, and AltGr (Ctrl+Alt on some keyboards), still type.
TEST_F(LauncherWindowsTest, AltWithALetterThatIsNoAccessKeyTypesNothing) {
    auto& l = *launcher;
    windows = std::make_unique<ui::LauncherWindows>(l, dispatch, host);
    windows->main().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows->main()));
    // The box has the focus and hands keys to its edit line itself.
    auto* map = windows->main().findChild<QComboBox*>("cboMapName");
    map->setFocus();
    map->setEditText("base1");
    QTest::keyClick(map, Qt::Key_Z, Qt::AltModifier);
    EXPECT_EQ(map->currentText().toStdString(), "base1");
    QKeyEvent altGr(QEvent::KeyPress, Qt::Key_At, Qt::ControlModifier | Qt::AltModifier, "@");
    QApplication::sendEvent(map, &altGr);
    QTest::keyClick(map, Qt::Key_Z);
    EXPECT_EQ(map->currentText().toStdString(), "base1@z");
    auto* players = windows->main().findChild<QLineEdit*>("txtMaxPlayers");
    ASSERT_NE(players, nullptr);
    players->setText("8");
    QTest::keyClick(players, Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(players->text().toStdString(), "8");
}

} // namespace
} // namespace vel
