/*
 * Checks the launcher's secondary windows as real Qt widgets: options, document list, splash and
 * About, first-run welcome with its file types window, the program icon and the options window's
 * access keys. The fixture builds a Launcher over the test platform, makes a Qt window over each
 * of several of its forms and registers each with the dialog host against that form. WhileOpen
 * queues the checks on a 50 ms timer, then runs the launcher call that opens a modal window
 * through the dispatcher; the call returns once the window is closed, and the test then reads the
 * launcher's globals. WhenModal finds windows opened from inside another modal one by polling for
 * their title.
 */
#include "dialog_host_fixture.h"
#include "ui/about_window.h"
#include "ui/address_book_windows.h"
#include "ui/artwork.h"
#include "ui/document_list_window.h"
#include "ui/file_types_window.h"
#include "ui/first_run_window.h"
#include "ui/main_window.h"
#include "ui/options_window.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace vel {
namespace {

struct ShellWindowsTest : test::QtLauncherTest {
    // Each window lives for the whole test and is registered with the host in the constructor, so
    // launcher calls that show a form reach it.
    std::unique_ptr<ui::OptionsWindow> options;
    std::unique_ptr<ui::DocumentListWindow> documents;
    std::unique_ptr<ui::AboutWindow> about;
    std::unique_ptr<ui::FirstRunWindow> welcome;

    ShellWindowsTest() {
        // The launcher comes first: every window below is built over one of its forms.
        launcher = std::make_unique<Launcher>(platform, "");
        options = std::make_unique<ui::OptionsWindow>(launcher->options.frmOptions, dispatch);
        host.Register(launcher->options.frmOptions, options.get());
        documents = std::make_unique<ui::DocumentListWindow>(launcher->documents.frmSelectTextFile,
                                                             dispatch);
        host.Register(launcher->documents.frmSelectTextFile, documents.get());
        about = std::make_unique<ui::AboutWindow>(launcher->about.frmAbout, dispatch);
        host.Register(launcher->about.frmAbout, about.get());
        welcome = std::make_unique<ui::FirstRunWindow>(launcher->firstRun.frmFirstRun, dispatch);
        host.Register(launcher->firstRun.frmFirstRun, welcome.get());
    }
    Globals& g() { return launcher->globals; }
    // Runs `act` once the modal window is up, then `open` until the window has gone.
    void WhileOpen(QWidget* window, const std::function<void()>& act,
                   const std::function<void()>& open) {
        // The timer lambda runs inside the nested loop that dispatch.Run enters, before WhileOpen
        // returns, so capturing these locals by reference is sound.
        bool shown = false;
        QTimer::singleShot(50, [&] {
            shown = window->isVisible();
            act();
        });
        // Returns only when open does, which for a modal window means once it has been closed.
        dispatch.Run(open);
        EXPECT_TRUE(shown);
        EXPECT_FALSE(window->isVisible());
    }
};

TEST_F(ShellWindowsTest, OptionsEscSavesTheBoxesAndTheCloseBoxDiscards) {
    // Seeded so the boxes open with known values: maps unticked, save ticked, program q2pro.
    g().CheckForMaps = false;
    g().AlwaysSave = true;
    g().GameProgram = "q2pro";
    WhileOpen(
        options.get(),
        [&] {
            EXPECT_EQ(options->windowTitle(), "Velmora Options");
            EXPECT_FALSE(options->windowFlags() & Qt::WindowMinMaxButtonsHint);
            EXPECT_FALSE(options->windowIcon().isNull());
            auto* maps = Find<QCheckBox>(options.get(), "chkCheckAllMaps");
            EXPECT_FALSE(maps->isChecked());
            EXPECT_TRUE(Find<QCheckBox>(options.get(), "chkSaveOnExit")->isChecked());
            EXPECT_EQ(Find<QComboBox>(options.get(), "cmbCFGAlwaysExec")->currentText(), "[none]");
            EXPECT_EQ(Find<QLineEdit>(options.get(), "txtGameProgram")->text(), "q2pro");
            // x = 6 lands on the check indicator; a check box toggles only where its indicator or
            // text is hit, and its centre may fall past both.
            QTest::mouseClick(maps, Qt::LeftButton, {}, QPoint(6, maps->height() / 2));
            // Escape keeps what the boxes show, so the tick reaches the globals.
            QTest::keyClick(options.get(), Qt::Key_Escape);
        },
        [&] { launcher->rmbMenu.mnuRMBOptions.Click(); });
    EXPECT_TRUE(g().CheckForMaps);

    WhileOpen(
        options.get(),
        [&] {
            auto* save = Find<QCheckBox>(options.get(), "chkSaveOnExit");
            // The form's value follows the click at once, yet closing by the close box throws it
            // away: AlwaysSave stays true.
            QTest::mouseClick(save, Qt::LeftButton, {}, QPoint(6, save->height() / 2));
            EXPECT_EQ(launcher->options.frmOptions.chkSaveOnExit.Value(), 0);
            options->close();
        },
        [&] { launcher->rmbMenu.mnuRMBOptions.Click(); });
    EXPECT_TRUE(g().AlwaysSave);
}

TEST_F(ShellWindowsTest, TheSplashHasNoOKButtonAndAboutHasOne) {
    // The splash is shown without a modal loop, so Run returns with it still up.
    dispatch.Run([&] { launcher->about.ShowSplash(); });
    EXPECT_TRUE(about->isVisible());
    EXPECT_TRUE(about->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(about->size(), QSize(400, 400));
    auto* ok = Find<QPushButton>(about.get(), "cmdOK");
    EXPECT_FALSE(ok->isVisible());
    // Neither a key nor the close box ends the splash; loading does.
    QTest::keyClick(about.get(), Qt::Key_Escape);
    // A close request is refused while the splash is up; only CloseSplash hides it.
    about->close();
    EXPECT_TRUE(about->isVisible());
    dispatch.Run([&] { launcher->about.CloseSplash(); });
    EXPECT_FALSE(about->isVisible());

    // The same window opened as About is modal and shows OK.
    WhileOpen(
        about.get(),
        [&] {
            // About, unlike the splash, has a title bar to move and close it by.
            EXPECT_FALSE(about->windowFlags() & Qt::FramelessWindowHint);
            EXPECT_TRUE(about->windowFlags() & Qt::WindowTitleHint);
            EXPECT_TRUE(about->windowFlags() & Qt::WindowCloseButtonHint);
            EXPECT_TRUE(ok->isVisible());
            EXPECT_EQ(ok->text(), "&OK");
            auto* notice = Find<QLabel>(about.get(), "Label1");
            EXPECT_EQ(notice->text(), "Velmora - Marrow Edition 2.02\nAn independent Quake 2 "
                                      "launcher of the Velmora project.");
            // No web address was configured: the link is not shown.
            EXPECT_FALSE(Find<QLabel>(about.get(), "lblWebSite")->isVisible());
            auto* logo = Find<QLabel>(about.get(), "imgLogo");
            EXPECT_EQ(logo->pixmap().size(), QSize(400, 400));
            QImage image = logo->pixmap().toImage();
            // Two pixels of the logo differ, so the picture is not one flat fill.
            EXPECT_NE(image.pixel(200, 122), image.pixel(5, 5)) << "the logo is drawn";
            QTest::mouseClick(ok, Qt::LeftButton);
        },
        [&] { launcher->frmMain.cmdAbout.PressFromUser(); });
}

// The options window opens with its first control showing the focus; Enter presses OK.
TEST_F(ShellWindowsTest, OptionsOpensWithItsFirstControlFocusedAndEnterPressesOK) {
    g().CheckForMaps = false;
    WhileOpen(
        options.get(),
        [&] {
            QWidget* first = Find<QCheckBox>(options.get(), "chkAutoCreateAutoexec");
            // The focus is on the first control as soon as the window is up.
            EXPECT_EQ(QApplication::focusWidget(), first);
            // The attribute makes the focused control draw its focus frame as after keyboard
            // moves.
            EXPECT_TRUE(options->testAttribute(Qt::WA_KeyboardFocusChange));
            auto* maps = Find<QCheckBox>(options.get(), "chkCheckAllMaps");
            QTest::mouseClick(maps, Qt::LeftButton, {}, QPoint(6, maps->height() / 2));
            // Return on a check box presses the default OK button, so the window closes with the
            // new tick kept.
            QTest::keyClick(maps, Qt::Key_Return);
            EXPECT_FALSE(options->isVisible());
            // Closes the window anyway so that Run returns if Return failed to.
            if (options->isVisible()) QTest::keyClick(options.get(), Qt::Key_Escape);
        },
        [&] { launcher->rmbMenu.mnuRMBOptions.Click(); });
    EXPECT_TRUE(g().CheckForMaps);
    // Opened again, it starts at its first control, not where the player left it.
    QString focused;
    WhileOpen(
        options.get(),
        [&] {
            focused = options->focusWidget() ? options->focusWidget()->objectName() : "";
            QTest::keyClick(options.get(), Qt::Key_Escape);
        },
        [&] { launcher->rmbMenu.mnuRMBOptions.Click(); });
    EXPECT_EQ(focused.toStdString(), "chkAutoCreateAutoexec");
}

TEST_F(ShellWindowsTest, TheWelcomeShowsItsTextAndItsFileTypesButtonOpensTheFileTypes) {
    // Made and registered here so the welcome's button has a window to open; it lives until the
    // test ends.
    ui::FileTypesWindow types(launcher->fileAssociations.frmFileTypes, dispatch);
    host.Register(launcher->fileAssociations.frmFileTypes, &types);
    bool typesShown = false;
    WhileOpen(
        welcome.get(),
        [&] {
            EXPECT_EQ(welcome->windowTitle(), "Welcome To Velmora - Marrow Edition");
            EXPECT_FALSE(welcome->windowIcon().isNull());
            auto* text = Find<QPlainTextEdit>(welcome.get(), "txtCredits");
            EXPECT_TRUE(text->isReadOnly());
            EXPECT_EQ(text->toPlainText(),
                      "Before you can use Velmora you will first need to set up \n"
                      "your preferred options.\n\n"
                      "If you want Velmora to be associated with Quake2 maps, \n"
                      "demos and movies as well as Velmora  profiles then use the \"Setup File "
                      "Types\" button.\n");
            auto* setup = Find<QPushButton>(welcome.get(), "cmdFileTypes");
            EXPECT_TRUE(setup->isEnabled());
            // Queued before the click, since the click blocks in the file types window's own modal
            // loop and this timer runs inside it.
            QTimer::singleShot(50, [&] {
                typesShown = types.isVisible();
                EXPECT_EQ(types.windowTitle(), "Velmora File Types");
                QTest::keyClick(&types, Qt::Key_Escape);
            });
            if (setup->isEnabled()) QTest::mouseClick(setup, Qt::LeftButton);
            // Escape closes only the file types window; the welcome stays open until its own
            // Escape.
            EXPECT_FALSE(types.isVisible());
            EXPECT_TRUE(welcome->isVisible());
            QTest::keyClick(welcome.get(), Qt::Key_Escape);
        },
        [&] { launcher->firstRun.Show(); });
    EXPECT_TRUE(typesShown);
}

TEST_F(ShellWindowsTest, EnterOpensTheChosenDocumentAndEscapeClosesTheList) {
    tp.dir.WriteFile("start/baseq2/readme.txt", "");
    tp.dir.WriteFile("start/baseq2/docs/manual.htm", "");
    WhileOpen(
        documents.get(),
        [&] {
            EXPECT_EQ(documents->windowTitle(), "Select File To View");
            auto* list = Find<QListWidget>(documents.get(), "lstTextFiles");
            ASSERT_EQ(list->count(), 2);
            EXPECT_EQ(list->item(1)->text(), "docs\\manual.htm");
            auto* display = Find<QPushButton>(documents.get(), "cmdDisplay");
            // Display is off until an entry is chosen.
            EXPECT_FALSE(display->isEnabled());
            list->setCurrentRow(1);
            EXPECT_TRUE(display->isEnabled());
            // Return opens the chosen document but leaves the list open; Escape then closes it.
            QTest::keyClick(list, Qt::Key_Return);
            EXPECT_TRUE(documents->isVisible());
            QTest::keyClick(list, Qt::Key_Escape);
        },
        [&] { launcher->documents.ShowTextFile(); });
    ASSERT_EQ(tp.shell.opened.size(), 1u);
    // The shell is given the path from the Quake folder, joined with backslashes.
    EXPECT_EQ(tp.shell.opened[0].first, "baseq2\\docs\\manual.htm");
}

// A list with nothing chosen yet: Down chooses the first entry, not the second (Qt puts its
// cursor on the first entry, unchosen, as the list takes the focus), End and Page Down (three
// entries fit a page) the last, not the first (Qt takes any key from nothing to the first).
TEST_F(ShellWindowsTest, DownEndAndPageDownInAListWithNothingChosenMoveFromTheFirstEntry) {
    tp.dir.WriteFile("start/baseq2/readme.txt", "");
    tp.dir.WriteFile("start/baseq2/docs/manual.htm", "");
    tp.dir.WriteFile("start/baseq2/docs/extra.txt", "");
    // Each key gets a fresh opening of the list, with nothing chosen.
    for (const auto& [key, wanted] :
         {std::pair{Qt::Key_Down, 0}, std::pair{Qt::Key_End, 2}, std::pair{Qt::Key_PageDown, 2}}) {
        // No list index is -2, so the check fails if the act never ran.
        int chosen = -2;
        WhileOpen(
            documents.get(),
            [&] {
                auto* list = Find<QListWidget>(documents.get(), "lstTextFiles");
                ASSERT_EQ(list->count(), 3);
                ASSERT_TRUE(list->selectedItems().isEmpty());
                // The focus arrives as by Tab, which is when Qt puts its cursor on the first
                // entry.
                list->setFocus(Qt::TabFocusReason);
                QTest::keyClick(list, key);
                // Read from the launcher's own list, so the Qt selection must have reached it.
                chosen = launcher->documents.frmSelectTextFile.lstTextFiles.ListIndex();
                QTest::keyClick(list, Qt::Key_Escape);
            },
            [&] { launcher->documents.ShowTextFile(); });
        EXPECT_EQ(chosen, wanted) << key;
    }
}

} // namespace
} // namespace vel

namespace vel {
namespace {

TEST_F(ShellWindowsTest, EveryWindowCarriesTheProgramIcon) {
    QImage icon = ui::ProgramIcon().pixmap(32, 32).toImage();
    ASSERT_FALSE(icon.isNull());
    EXPECT_NE(icon.pixel(16, 16), icon.pixel(0, 0)) << "the icon is drawn";
    // With no application icon to inherit, any icon the windows show must be set on each window
    // itself.
    QApplication::setWindowIcon(QIcon());
    ui::MainWindow main(*launcher, dispatch);
    // The main window is given the icon only once its first frame is up.
    EXPECT_TRUE(main.windowIcon().isNull());
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    // Waits up to 2000 ms for the first frame to hand the window its icon.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !main.windowIcon().isNull(); }, 2000));
    // Drawn once: later frames of the window give no icon again.
    struct IconChanges : QObject {
        int seen = 0;
        // Counts icon change events reaching the main window and passes every event on.
        bool eventFilter(QObject*, QEvent* e) override {
            seen += e->type() == QEvent::ApplicationWindowIconChange;
            return false;
        }
    } changes;
    main.installEventFilter(&changes);
    // Hiding and showing again makes new frames; 50 ms later no icon change may have come.
    main.hide();
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    QTest::qWait(50);
    EXPECT_EQ(changes.seen, 0);
    ui::AddressBookWindow book(launcher->addressBookEditor.frmAddressBook, dispatch);
    // Each window's icon at 32 by 32 must match the program icon image pixel for pixel.
    for (QWidget* w : std::initializer_list<QWidget*>{&main, &book, options.get(), documents.get(),
                                                      about.get(), welcome.get()})
        EXPECT_EQ(w->windowIcon().pixmap(32, 32).toImage(), icon) << w->objectName().toStdString();
}

} // namespace
} // namespace vel

namespace vel {
namespace {

// Acts on the next modal window of that title once it is up.
void WhenModal(const QString& title, std::function<void(QWidget*)> act) {
    // Like WhenUp but for a modal widget of any kind; it acts once and then deletes its timer.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, title, act] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w->windowTitle() != title) return;
        poll->stop();
        poll->deleteLater();
        act(w);
    });
    poll->start(10);
}

// Every access key of the options window, the text it is shown with and where it leads.
struct AccessKey {
    // Pressed together with Alt.
    char key;
    const char* control; // the one that has the key
    const char* shown;
    // A name that is no child of the options window is taken as a window title.
    const char* reaches; // where the focus goes, or the window the key opens
};
// OK and Cancel have no place to reach; only their text is checked.
const AccessKey kOptionKeys[] = {
    {'A', "chkAutoCreateAutoexec", "If no autoexec.cfg in mod directory, copy autoexec from baseq2",
     "chkAutoCreateAutoexec"},
    {'I', "lblAlwaysInc", "When creating autoexec.cfg always include this command",
     "txtCFGAlwaysInc"},
    {'X', "lblAlwaysExec", "When running Quake always execute this file", "cmbCFGAlwaysExec"},
    {'E', "chkAllErrors", "Check for errors when Quake is launched", "chkAllErrors"},
    {'J', "chkJoinFromAddress", "Join to server when you double click it in the address book",
     "chkJoinFromAddress"},
    {'S', "chkSaveOnExit", "Save Settings on Exit", "chkSaveOnExit"},
    {'H', "cmdClearHostHistory", "Clear Hostname History", "Clear cboHostName History"},
    {'M', "cmdClearComHistory", "Clear Command History", "Clear Command History"},
    {'D', "chkDelMapStar", "Delete all associated (.pts etc) map files when maps are deleted.",
     "chkDelMapStar"},
    {'L', "chkCheckAllMaps",
     "List the maps for a mod when it is selected from the list. This will cause a small delay "
     "when a new patch is selected",
     "chkCheckAllMaps"},
    {'P', "chkAddIDMaps",
     "Scan pak files for maps. This will slightly slow down displaying the maps but will add all "
     "maps you have to maps list",
     "chkAddIDMaps"},
    {'Q', "fraQuakeFolder", "Quake 2 Folder", "lblQuakeFolder"},
    {'G', "fraGameProgram", "Game program (empty: find it)", "txtGameProgram"},
    {'B', "cmdBrowseGameProgram", "Browse...", "Select Game Program"},
    {'R', "cmdBrowseQuakeFolder", "Browse...", "Select Quake2 Directory"},
    {'O', "cmdOK", "OK", ""},
    {'C', "cmdCancel", "Cancel", ""},
};

TEST_F(ShellWindowsTest, EachAccessKeyOfTheOptionsReachesItsControlAndNoneIsUsedTwice) {
    // The keys as the window has them: each once, on every box and button, the texts unchanged.
    std::map<QString, QStringList> owners;
    // Buttons give their text, labels only when they have a buddy, and group boxes their title;
    // other widgets give none.
    for (QWidget* w : options->findChildren<QWidget*>()) {
        QString text;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
        if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy()) text = l->text();
        if (auto* g = qobject_cast<QGroupBox*>(w)) text = g->title();
        // mnemonic gives Alt plus the letter after the ampersand, or an empty sequence when there
        // is none.
        QString key = QKeySequence::mnemonic(text).toString();
        if (!key.isEmpty()) {
            owners[key] << w->objectName();
        } else if (qobject_cast<QAbstractButton*>(w)) {
            ADD_FAILURE() << w->objectName().toStdString() << " has no access key";
        }
    }
    std::map<QString, QStringList> expected;
    for (const AccessKey& k : kOptionKeys)
        expected[QKeySequence(Qt::ALT | Qt::Key(k.key)).toString()] << k.control;
    // Every expected list has one name, so equal maps prove each key has exactly one owner and no
    // control holds a key the table lacks.
    EXPECT_EQ(owners, expected);

    // Starts unticked, so the Alt+L below ticks it.
    g().CheckForMaps = false;
    WhileOpen(
        options.get(),
        [&] {
            for (const AccessKey& k : kOptionKeys) {
                QWidget* owner = options->findChild<QWidget*>(k.control);
                ASSERT_NE(owner, nullptr) << k.control;
                QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(owner);
                // The accessible name is the shown text without its ampersand.
                EXPECT_EQ(seen->text(QAccessible::Name).toStdString(), k.shown) << k.control;
                // Pressing these would close the window in the middle of the loop.
                if (k.key == 'O' || k.key == 'C') continue;
                auto* box = qobject_cast<QCheckBox*>(owner);
                // Read before the key, to tell a toggle from a box that was already ticked.
                bool ticked = box && box->isChecked();
                QWidget* target = options->findChild<QWidget*>(k.reaches);
                QString opened;
                // When no control has that name, a watcher closes the window the key opens without
                // acting: No for a message box, reject for a dialog.
                if (!target)
                    WhenModal(k.reaches, [&opened](QWidget* w) {
                        opened = w->windowTitle();
                        if (auto* m = qobject_cast<QMessageBox*>(w))
                            m->button(QMessageBox::No)->click();
                        else
                            static_cast<QDialog*>(w)->reject();
                    });
                // Offscreen, a closed box hands the activation back to nobody.
                options->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(options.get()));
                QTest::keyClick(options.get(), Qt::Key(k.key), Qt::AltModifier);
                if (target) {
                    EXPECT_EQ(QApplication::focusWidget(), target) << k.control;
                } else {
                    // Waits up to 2000 ms for the watcher to see the window.
                    EXPECT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 2000))
                        << k.control;
                }
                // A check box is ticked as by a click.
                if (box) {
                    EXPECT_TRUE(QTest::qWaitFor([&] { return box->isChecked() != ticked; }, 2000))
                        << k.control;
                }
            }
            options->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(options.get()));
            // The frame's key names its box, also once the focus was on the frame's button.
            options->findChild<QWidget*>("cmdBrowseGameProgram")->setFocus();
            QTest::keyClick(options.get(), Qt::Key_G, Qt::AltModifier);
            EXPECT_EQ(QApplication::focusWidget(), options->findChild<QWidget*>("txtGameProgram"));
            // OK stores every box as the loop left it.
            QTest::keyClick(options.get(), Qt::Key_O, Qt::AltModifier);
        },
        [&] { launcher->rmbMenu.mnuRMBOptions.Click(); });
    // Alt+L ticked the maps box, then Alt+O pressed OK.
    EXPECT_TRUE(g().CheckForMaps);

    WhileOpen(
        options.get(),
        [&] {
            // CheckForMaps is true now, so Alt+L unticks the box, and Cancel then throws that
            // away.
            QTest::keyClick(options.get(), Qt::Key_L, Qt::AltModifier);
            QTest::keyClick(options.get(), Qt::Key_C, Qt::AltModifier);
        },
        [&] { launcher->rmbMenu.mnuRMBOptions.Click(); });
    // Alt+C cancelled.
    EXPECT_TRUE(g().CheckForMaps);

    WhileOpen(
        options.get(),
        [&] {
            QTest::keyClick(options.get(), Qt::Key_L, Qt::AltModifier);
            // Alt+L left the focus on the maps box, so Return there presses OK.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        },
        [&] { launcher->rmbMenu.mnuRMBOptions.Click(); });
    // Alt+L unticked the box at once: Enter right after it pressed OK with the box as left.
    EXPECT_FALSE(g().CheckForMaps);
}
} // namespace
} // namespace vel
