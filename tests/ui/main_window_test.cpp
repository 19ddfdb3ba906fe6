/*
 * Checks that the Qt main window mirrors the launcher's model controls, and that the dialog host
 * shows boxes, inputs, menus and modal windows as the model asks. Each MainWindowTest starts from
 * the fixture's shown, active window over a fresh Launcher and TestPlatform. A test changes the
 * model (frm) or the widgets found by control name through WidgetFor, then compares the two sides.
 * MsgBox, InputBox, PopupMenu and ShowForm block in their own event loop, so such a test first
 * queues a QTimer::singleShot that reads the open box and closes it. The values it captured are
 * checked only after the blocking call returns. main picks the Qt platform before QApplication is
 * built.
 */
#include "main_window_fixture.h"
#include "support/test_platform.h"
#include "ui/artwork.h"
#include "ui/binders.h"
#include "ui/dialog_host.h"
#include "ui/main_window.h"
#include "wiring/launcher.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

namespace vel {
namespace {

// Adds two helpers to the fixture: a typed lookup of a widget by its model control name, and a
// left click placed inside a widget.
struct MainWindowTest : test::MainWindowFixture {
    // Finds the widget by the model's control name and casts it. A missing widget, or one of
    // another type, records a failure and returns null, and the test goes on.
    template <class W> W* Widget(const std::string& name) {
        auto* w = qobject_cast<W*>(window.WidgetFor(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Presses 8 pixels in from the left edge at half the widget's height, so the click lands at
    // the start of a check or option button, where its mark is drawn.
    void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2)); }
};

TEST_F(MainWindowTest, EveryControlIsShownWithItsCaptionDefaultAndTooltip) {
    EXPECT_EQ(window.windowTitle(), "Velmora - Marrow Edition");
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    // Mod tabs make their controls only when first opened. Without this, WidgetFor would return
    // null for their names and the ASSERT below would stop the test.
    OpenEveryTab();
    for (const auto& [name, control] : frm.Controls()) {
        QWidget* w = window.WidgetFor(name);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_EQ(w->toolTip().toStdString(), control->ToolTipText()) << name;
        QString caption = QString::fromStdString(control->Caption());
        // The model's check value can be 0, 1 or 2, and only 1 counts as fully checked here. A
        // value of 2 shows partly checked, as the test of model changes shows.
        if (auto* c = dynamic_cast<CheckBox*>(control)) {
            auto* box = qobject_cast<QCheckBox*>(w);
            ASSERT_NE(box, nullptr) << name;
            EXPECT_EQ(box->text(), caption) << name;
            EXPECT_EQ(box->checkState() == Qt::Checked, c->Value() == 1) << name;
        } else if (auto* o = dynamic_cast<OptionButton*>(control)) {
            EXPECT_EQ(qobject_cast<QRadioButton*>(w)->text(), caption) << name;
            EXPECT_EQ(qobject_cast<QRadioButton*>(w)->isChecked(), o->Value()) << name;
        } else if (dynamic_cast<Button*>(control)) {
            EXPECT_EQ(qobject_cast<QPushButton*>(w)->text(), caption) << name;
        } else if (dynamic_cast<Frame*>(control) && name != "fraCover") {
            auto* frame = qobject_cast<QGroupBox*>(w);
            ASSERT_NE(frame, nullptr) << name;
            // Frames and labels are expected to show the caption as ui::PlainText turns it.
            // Buttons, check boxes and option buttons are compared with the raw model caption.
            EXPECT_EQ(frame->title(), ui::PlainText(control->Caption())) << name;
        } else if (dynamic_cast<Label*>(control)) {
            EXPECT_EQ(qobject_cast<QLabel*>(w)->text(), ui::PlainText(control->Caption())) << name;
        } else if (auto* t = dynamic_cast<TextBox*>(control)) {
            EXPECT_EQ(qobject_cast<QLineEdit*>(w)->text().toStdString(), t->Text()) << name;
        } else if (auto* c = dynamic_cast<ComboBox*>(control)) {
            // For combo boxes only the item count is compared, not the items or the current text.
            EXPECT_EQ(qobject_cast<QComboBox*>(w)->count(), c->ListCount()) << name;
        }
    }
    auto* tabs = Widget<QTabWidget>("tabGameType");
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->tabText(3), "Warband");
    // Some controls differ from a plain build at start: the advanced options button is hidden, and
    // the extra flag box is greyed until the model enables it.
    EXPECT_TRUE(Widget<QWidget>("cmdAdvancedOptions")->isHidden());
    EXPECT_FALSE(Widget<QLineEdit>("txtExtraDMFlag")->isEnabled());
    EXPECT_EQ(Widget<QComboBox>("cboRampartRule")->itemText(4), "CTF");
}

// A real mouse click must reach the model exactly once. The widget's toggle sets Value to 1, and
// clicks stays 1 only if the model's new value, pushed back to the box, does not raise Click
// again.
TEST_F(MainWindowTest, ClickOnACheckBoxRunsTheModelHandlerOnce) {
    int clicks = 0;
    frm.chkDMFlag[2].Click = [&] { ++clicks; };
    auto* box = Widget<QCheckBox>("chkDMFlag(2)");
    Click(box);
    EXPECT_EQ(frm.chkDMFlag[2].Value(), 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(box->isChecked());
}

TEST_F(MainWindowTest, ModelChangesReachTheWidgetsWithoutEcho) {
    int clicks = 0, changes = 0;
    frm.chkDMFlag[5].Click = [&] { ++clicks; };
    frm.txtFrag.Change = [&] { ++changes; };
    // The model's own setters raise events: SetValue raises Click and SetText raises Change, each
    // once.
    frm.chkDMFlag[5].SetValue(1);
    frm.txtFrag.SetText("25");
    // The items are given unsorted, yet the box holds base1 first and q2dm2 third, so Q2DM1 lies
    // between them. A byte order would put the capital Q before b, so the order checked below
    // ignores case.
    frm.cboMapName.AddItems({"q2dm2", "Q2DM1", "base1"});
    frm.cboMapName.SetText("q2dm2");
    // A value of 2 is the third, grey state; the widget must show it as partly checked.
    frm.chkExtraDMFlag.SetValue(2);
    frm.txtExtraDMFlag.SetEnabled(true);
    frm.lblHostMessage.SetCaption("Host A Game As");
    frm.cmdEditConf.SetCaption("Edit 'autoexec.cfg'");
    // Each count is 1, from the model's setter alone. The widget's change signals, fired as the
    // new state reaches it, add nothing.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(Widget<QCheckBox>("chkDMFlag(5)")->isChecked());
    EXPECT_EQ(Widget<QCheckBox>("chkExtraDMFlag")->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(Widget<QLineEdit>("txtFrag")->text(), "25");
    EXPECT_TRUE(Widget<QLineEdit>("txtExtraDMFlag")->isEnabled());
    auto* maps = Widget<QComboBox>("cboMapName");
    EXPECT_EQ(maps->itemText(0), "base1");
    EXPECT_EQ(maps->itemText(2), "q2dm2");
    EXPECT_EQ(maps->currentText(), "q2dm2");
    EXPECT_EQ(Widget<QLabel>("lblHostMessage")->text(), "Host A Game As");
    EXPECT_EQ(Widget<QPushButton>("cmdEditConf")->text(), "Edit 'autoexec.cfg'");

    // Typing goes into the model as the user's change.
    auto* frag = Widget<QLineEdit>("txtFrag");
    // Typing 0 after the existing "25" gives "250" in the model and one more Change, counted as
    // the user's edit.
    frag->setFocus();
    QTest::keyClick(frag, Qt::Key_0);
    EXPECT_EQ(frm.txtFrag.Text(), "250");
    EXPECT_EQ(changes, 2);
}

TEST_F(MainWindowTest, OptionButtonsOfAGroupExcludeEachOther) {
    int joinClicks = 0;
    frm.optHost[1].Click = [&] { ++joinClicks; };
    Click(Widget<QRadioButton>("optHost(1)"));
    EXPECT_TRUE(frm.optHost[1].Value());
    EXPECT_FALSE(frm.optHost[0].Value());
    EXPECT_FALSE(Widget<QRadioButton>("optHost(0)")->isChecked());
    // Clicking the option button that is already selected keeps it checked and does not raise
    // Click again, so joinClicks stays 1.
    Click(Widget<QRadioButton>("optHost(1)"));
    EXPECT_TRUE(Widget<QRadioButton>("optHost(1)")->isChecked());
    EXPECT_EQ(joinClicks, 1);
    // "Dedicated" is a server type: it selects "Host Game" too.
    Click(Widget<QRadioButton>("DedicatedServer"));
    // Dedicated and Listen form their own exclusive pair. Picking Dedicated also sets optHost(0),
    // in the model and in its widget.
    EXPECT_FALSE(Widget<QRadioButton>("ListenServer")->isChecked());
    EXPECT_TRUE(frm.optHost[0].Value());
    EXPECT_TRUE(Widget<QRadioButton>("optHost(0)")->isChecked());
}

TEST_F(MainWindowTest, SpinnerArrowsMoveTowardsMinAndMax) {
    QWidget* players = window.WidgetFor("MaxPlayScroll");
    auto* up = players->findChild<QToolButton*>("up");
    auto* down = players->findChild<QToolButton*>("down");
    // The up arrow raises the value and the down arrow lowers it: from 8, one up gives 9 and two
    // downs give 7.
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(frm.MaxPlayScroll.Value(), 9);
    QTest::mouseClick(down, Qt::LeftButton);
    QTest::mouseClick(down, Qt::LeftButton);
    EXPECT_EQ(frm.MaxPlayScroll.Value(), 7);
    QWidget* frag = window.WidgetFor("FragScroll");
    // FragScroll reaches 0 after a down press, and one up from there gives 1.
    QTest::mouseClick(frag->findChild<QToolButton*>("down"), Qt::LeftButton);
    EXPECT_EQ(frm.FragScroll.Value(), 0);
    QTest::mouseClick(frag->findChild<QToolButton*>("up"), Qt::LeftButton);
    EXPECT_EQ(frm.FragScroll.Value(), 1);
}

// Counts the key presses that reach the object it filters and lets every event through, so a test
// can tell whether a key got to a widget at all.
struct KeyCounter : QObject {
    int keys = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) ++keys;
        return false;
    }
};

// F10 is taken before the text box sees it, so the counter stays 0, and it ends the dispatcher
// through the normal shutdown. With AlwaysSave set, that shutdown writes MaxPlayers (here 8) and
// FirstRun 0 to the settings.
TEST_F(MainWindowTest, F10InATextBoxClosesWithTheNormalShutdown) {
    launcher.globals.AlwaysSave = true;
    auto* box = Widget<QLineEdit>("txtMaxPlayers");
    KeyCounter counter;
    box->installEventFilter(&counter);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_F10);
    EXPECT_TRUE(dispatch.Ended());
    EXPECT_EQ(counter.keys, 0);
    EXPECT_EQ(tp.settings.Exact("Settings", "MaxPlayers"), "8");
    EXPECT_EQ(tp.settings.Exact("Settings", "FirstRun"), "0");
}

// Shift+F10 opens a control's menu, as the desktop's menu key does: the launcher's own where
// the right button has one, else the box's. Only F10 alone closes the launcher.
TEST_F(MainWindowTest, ShiftF10OpensTheControlsMenuAndOnlyF10AloneCloses) {
    // AlwaysSave is set so that any modified F10 press that closed the launcher would write
    // FirstRun. Its absence below proves none did.
    launcher.globals.AlwaysSave = true;
    int ups = 0;
    frm.cmdRun_Quake.MouseUp = [&](MouseButton b) { ups += b == MouseButton::Right; };
    window.Refresh();
    auto* box = Widget<QLineEdit>("txtMaxPlayers");
    box->setFocus();
    for (Qt::KeyboardModifier held : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier})
        QTest::keyClick(box, Qt::Key_F10, held);
    EXPECT_FALSE(dispatch.Ended());
    EXPECT_FALSE(tp.settings.Exact("Settings", "FirstRun").has_value());
    // The text box has no launcher menu, so Shift+F10 there opened the box's own popup. It is
    // closed here so that it does not take the keys that follow.
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    menu->close();
    auto* run = Widget<QPushButton>("cmdRun_Quake");
    run->setFocus();
    // The run button answers the right button, so Shift+F10 on it raises its MouseUp with Right,
    // exactly once.
    QTest::keyClick(run, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(dispatch.Ended());
}

// Return in a text box acts as leaving it: LostFocus runs once and the focus moves to the run
// button without clicking it. Only a second Return, on the button, raises its Click.
TEST_F(MainWindowTest, EnterInATextBoxMovesTheFocusToRunAndChecksTheBox) {
    int checks = 0, runs = 0;
    frm.txtMaxPlayers.LostFocus = [&] { ++checks; };
    frm.cmdRun_Quake.Click = [&] { ++runs; };
    window.Refresh();
    auto* box = Widget<QLineEdit>("txtMaxPlayers");
    box->setFocus();
    // Lets the focus change be delivered, so the model's ActiveControl follows the widget that has
    // the focus.
    QApplication::processEvents();
    EXPECT_EQ(frm.ActiveControl(), &frm.txtMaxPlayers);
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(frm.ActiveControl(), &frm.cmdRun_Quake);
    EXPECT_EQ(QApplication::focusWidget(), window.WidgetFor("cmdRun_Quake"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(runs, 1);
}

TEST_F(MainWindowTest, RightButtonOnTheWindowRaisesItsMouseUp) {
    int ups = 0;
    frm.Form_MouseUp = [&](MouseButton b) { ups += b == MouseButton::Right; };
    // A right click on the window's own background, away from any control, reaches the form's
    // MouseUp with Right.
    QTest::mouseClick(&window, Qt::RightButton, {}, QPoint(2, 2));
    EXPECT_EQ(ups, 1);
    int frameUps = 0;
    frm.Frame1.MouseUp = [&](MouseButton b) { frameUps += b == MouseButton::Right; };
    // The tab is selected before its frame is clicked, and the right click on the frame must leave
    // that tab selected.
    frm.tabGameType.Select(2);
    QTest::mouseClick(window.WidgetFor("Frame1"), Qt::RightButton, {}, QPoint(2, 2));
    EXPECT_EQ(frameUps, 1);
    EXPECT_EQ(Widget<QTabWidget>("tabGameType")->currentIndex(), 2);
}

// As on Windows, a right click on a button leaves the focus in the box: the box's checks run
// when a left click or Tab leaves it, not in place of the button's menu.
TEST_F(MainWindowTest, ARightClickOnAButtonLeavesTheFocusInTheBox) {
    int checks = 0, ups = 0;
    frm.txtMaxPlayers.LostFocus = [&] { ++checks; };
    frm.cmdEditConf.MouseUp = [&](MouseButton b) { ups += b == MouseButton::Right; };
    window.Refresh();
    auto* box = Widget<QLineEdit>("txtMaxPlayers");
    auto* button = Widget<QPushButton>("cmdEditConf");
    box->setFocus();
    // Through the window, as a real press comes: Qt hands the focus on before the button sees it.
    const QPoint middle = button->mapTo(&window, button->rect().center());
    QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, middle);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(checks, 0);
    EXPECT_EQ(QApplication::focusWidget(), box);
    // Lets the events posted by the right click finish before the left press, so the left click's
    // focus change is seen on its own.
    QTest::qWait(0);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, middle);
    // Only the left click takes the focus: LostFocus runs now, once, and the button gets the
    // focus.
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(QApplication::focusWidget(), button);
}

TEST_F(MainWindowTest, TheCoverHidesTheControlsWhileTheWindowFills) {
    // fraCover starts hidden. Shown through the model, it takes the whole window rect and so lies
    // over every control.
    QWidget* cover = window.WidgetFor("fraCover");
    EXPECT_FALSE(cover->isVisible());
    frm.fraCover.SetVisible(true);
    EXPECT_TRUE(cover->isVisible());
    EXPECT_EQ(cover->geometry(), window.rect());
}

TEST(DialogHost, MessageBoxHasTheExactTextTitleButtonsAndIcon) {
    ui::Dispatcher dispatch;
    ui::DialogHost host(dispatch);
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        buttons = box->standardButtons();
        box->button(QMessageBox::Cancel)->click();
    });
    // The model's text breaks its line with \r\n; the box shows it as a single \n, as checked
    // below.
    MsgAnswer answer = host.MsgBox({"The Quake2 directory specified in the command line\r\ndoes "
                                    "not exist.",
                                    "Quake2 Directory Does Not Exist", MsgButtons::OKCancel,
                                    MsgIcon::Critical, 1});
    EXPECT_EQ(answer, MsgAnswer::Cancel);
    EXPECT_EQ(text, "The Quake2 directory specified in the command line\ndoes not exist.");
    EXPECT_EQ(title, "Quake2 Directory Does Not Exist");
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons, QMessageBox::Ok | QMessageBox::Cancel);

    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        buttons = box->standardButtons();
        icon = box->icon();
        box->button(QMessageBox::No)->click();
    });
    // An empty title is replaced with the program's name, as checked below.
    answer = host.MsgBox({"Delete it?", "", MsgButtons::YesNoCancel, MsgIcon::Question, 2});
    EXPECT_EQ(answer, MsgAnswer::No);
    EXPECT_EQ(title, "Velmora - Marrow Edition");
    EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(icon, QMessageBox::Question);

    QTimer::singleShot(0, [&] {
        auto* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        auto* edit = dialog->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), "q2dm1");
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // Escape cancels the input box. The result is an empty string, not the q2dm1 the edit showed.
    EXPECT_EQ(host.InputBox("Map name:", "Rename", "q2dm1"), "");
}

TEST(DialogHost, ADialogBeforeTheMainWindowsFirstFrameCarriesTheProgramIcon) {
    // The application icon is cleared first, so an icon the boxes show must come from the host
    // itself. It must match ui::ProgramIcon at 32x32.
    QApplication::setWindowIcon(QIcon());
    ui::Dispatcher dispatch;
    ui::DialogHost host(dispatch);
    QImage icon = ui::ProgramIcon().pixmap(32, 32).toImage();
    QImage boxIcon, inputIcon;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        boxIcon = box->windowIcon().pixmap(32, 32).toImage();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    host.MsgBox({"Launch Quake2 with these settings now?", "Start Now?", MsgButtons::YesNo,
                 MsgIcon::Question, 1});
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        inputIcon = dialog->windowIcon().pixmap(32, 32).toImage();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    host.InputBox("Enter the map name", "Enter The Map Name", "");
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(boxIcon, icon);
    EXPECT_EQ(inputIcon, icon);
}

TEST(DialogHost, PopupMenuShowsVisibleItemsAndRunsTheChosenOne) {
    ui::Dispatcher dispatch;
    ui::DialogHost host(dispatch);
    MenuItem root, run, sep, hidden, disabled, sub, inSub;
    MenuArray demos("mnuDemo");
    demos[0].SetCaption("demo1.dm2");
    // Load adds a second element to the menu array, so its placeholder expands into two items,
    // demo1.dm2 and demo2.dm2.
    demos.Load().SetCaption("demo2.dm2");
    run.SetCaption("Run &Quake2");
    sep.SetCaption("-");
    hidden.SetCaption("Hidden");
    hidden.SetVisible(false);
    disabled.SetCaption("Disabled");
    disabled.SetEnabled(false);
    sub.SetCaption("More");
    inSub.SetCaption("Inner");
    sub.children = {&inSub};
    // The array joins the menu through its Placeholder. The hidden item is left out, the disabled
    // one shows greyed, and captions keep their & as written.
    root.children = {&run, &sep, &demos.Placeholder(), &hidden, &disabled, &sub};
    int runs = 0, demoChosen = -1;
    run.Click = [&] { ++runs; };
    demos.Click = [&](int i) { demoChosen = i; };
    QStringList seen;
    bool disabledShown = true;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* a : menu->actions()) {
            seen << (a->isSeparator() ? "-" : a->text());
            if (a->text() == "Disabled") disabledShown = a->isEnabled();
        }
        // Actions are counted as shown, separators included: 0 is Run &Quake2 and 3 is demo2.dm2,
        // so the array's Click gets index 1.
        menu->actions().first()->trigger();
        menu->actions().at(3)->trigger();
        menu->close();
    });
    host.PopupMenu(root);
    EXPECT_EQ(seen,
              (QStringList{"Run &Quake2", "-", "demo1.dm2", "demo2.dm2", "Disabled", "More"}));
    EXPECT_FALSE(disabledShown);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(demoChosen, 1);
}

TEST(DialogHost, AnAnchoredPopupMenuOpensAtTheRightEdgeOfItsControl) {
    ui::Dispatcher dispatch;
    ui::DialogHost host(dispatch);
    Form form;
    Button anchor("cmdInsertMap");
    QWidget window;
    QPushButton* button = ui::BindButton(anchor, form, dispatch, &window);
    button->setGeometry(40, 30, 20, 20);
    window.resize(200, 100);
    window.show();
    MenuItem root, item;
    item.SetCaption("Refresh Maps List");
    root.children = {&item};
    QPoint openedAt;
    QTimer::singleShot(0, [&] {
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr);
        openedAt = menu->pos();
        menu->close();
    });
    host.PopupMenu(root, &anchor);
    // With the button at x 40 and 20 wide, the menu's top left must be the button's top right
    // corner in global terms. That corner is x 60, y 30 within the window.
    EXPECT_EQ(openedAt, button->mapToGlobal(QPoint(button->width(), 0)));
}

TEST(DialogHost, AModalWindowRunsUntilItsModelHidesIt) {
    ui::Dispatcher dispatch;
    ui::DialogHost host(dispatch);
    Form form;
    form.SetCaption("Command Line");
    QWidget window;
    host.Register(form, &window);
    bool shownWhileOpen = false;
    QTimer::singleShot(0, [&] {
        shownWhileOpen = window.isVisible() && window.isModal();
        host.HideForm(form);
    });
    // ShowForm with true blocks while the window is shown modal. HideForm, called from inside its
    // loop, ends it and turns the model's Visible false.
    host.ShowForm(form, true);
    EXPECT_TRUE(shownWhileOpen);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(form.Visible());
}

} // namespace
} // namespace vel

int main(int argc, char** argv) {
    // Offscreen unless a platform is asked for (a real X server, say).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication is built before InitGoogleTest and before any test makes a widget, and it lives
    // until RUN_ALL_TESTS returns. It also takes out the Qt options it knows from argc and argv.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

namespace vel {
namespace {

TEST_F(MainWindowTest, ALongMapListReachesTheBoxWholeAndKeepsItsText) {
    std::vector<std::string> maps;
    // Twenty thousand items must all reach the widget from a single AddItems.
    for (int i = 0; i < 20000; ++i)
        maps.push_back("map" + std::to_string(i));
    frm.cboMapName.AddItems(maps);
    // A text that is not in the list still shows as the box's current text.
    frm.cboMapName.SetText("q2dm1");
    auto* box = Widget<QComboBox>("cboMapName");
    EXPECT_EQ(box->count(), 20000);
    EXPECT_EQ(box->itemText(0), "map0");
    EXPECT_EQ(box->itemText(1), "map1");
    // Items are in text order: map10 follows map1 because digits compare as characters.
    EXPECT_EQ(box->itemText(2), "map10");
    EXPECT_EQ(box->currentText(), "q2dm1");
    frm.cboMapName.Clear();
    EXPECT_EQ(box->count(), 0);
}

} // namespace
} // namespace vel

namespace vel {
namespace {

TEST_F(MainWindowTest, AMapDroppedFromAFileManagerIsCopiedAndNamedInTheBox) {
    tp.dir.MakeDir("start/baseq2");
    tp.dir.WriteFile("Down loads/Arena 7.bsp", "IBSP");
    tp.dir.WriteFile("Down loads/caf\xE9.bsp", "IBSP");
    tp.dir.WriteFile("Down loads/notes.txt", "text");
    // Drag events go to the combo's edit line, the widget under the pointer that receives drops.
    QWidget* box = Widget<QComboBox>("cboMapName")->lineEdit();
    auto mime = [&](const std::string& file) {
        // Each drag carries the named file first and notes.txt second, so taking the first file is
        // tested against a list where a non-map follows.
        auto* m = new QMimeData;
        m->setUrls({QUrl::fromLocalFile(QString::fromStdString(tp.dir / file)),
                    QUrl::fromLocalFile(QString::fromStdString(tp.dir / "Down loads/notes.txt"))});
        return m;
    };
    auto enter = [&](QMimeData* m) {
        QDragEnterEvent e(QPoint(5, 5), Qt::CopyAction, m, Qt::LeftButton, {});
        QApplication::sendEvent(box, &e);
        return e.isAccepted();
    };
    auto drop = [&](QMimeData* m) {
        QDropEvent e(QPointF(5, 5), Qt::CopyAction, m, Qt::LeftButton, {});
        QApplication::sendEvent(box, &e);
    };

    std::unique_ptr<QMimeData> text(mime("Down loads/notes.txt"));
    // A list whose first file is not a .bsp is refused at drag enter. Dropping it anyway leaves
    // the box empty.
    EXPECT_FALSE(enter(text.get())); // the drag cursor refuses it
    drop(text.get());
    EXPECT_EQ(frm.cboMapName.Text(), "");

    // Several files: the first is taken.
    std::unique_ptr<QMimeData> map(mime("Down loads/Arena 7.bsp"));
    EXPECT_TRUE(enter(map.get()));
    drop(map.get());
    // The map is copied under start/baseq2/maps with its name in lower case, so "Arena 7.bsp"
    // becomes "arena 7.bsp". The box gets the name without .bsp.
    EXPECT_EQ(tp.dir.ReadFile("start/baseq2/maps/arena 7.bsp"), "IBSP");
    EXPECT_EQ(frm.cboMapName.Text(), "arena 7");
    EXPECT_EQ(Widget<QComboBox>("cboMapName")->currentText(), "arena 7");
    EXPECT_TRUE(tp.dialogs.Done());

    // A name that is not UTF-8 keeps its bytes from the file manager's list to the copy.
    auto raw = std::make_unique<QMimeData>();
    // The uri-list is written by hand with %E9, a single raw byte, so the name reaches the drop as
    // a file manager would send it and not re-encoded through a QString. The copy and the box text
    // keep that byte.
    raw->setData("text/uri-list",
                 QByteArray::fromStdString("file://" + tp.dir / "Down%20loads/caf%E9.bsp\r\n"));
    EXPECT_TRUE(enter(raw.get()));
    drop(raw.get());
    EXPECT_EQ(tp.dir.ReadFile("start/baseq2/maps/caf\xE9.bsp"), "IBSP");
    EXPECT_EQ(frm.cboMapName.Text(), "caf\xE9");
}

TEST_F(MainWindowTest, AControlTheModelDisablesStaysDisabledWhateverTheWindowDoes) {
    // The window may re-enable controls when the whole form returns from busy. Each check demands
    // that every control the model holds disabled is still disabled, including state changed while
    // the form was disabled.
    auto expectModelDisabledAreDisabled = [this](const char* when) {
        for (const auto& [name, control] : frm.Controls()) {
            QWidget* w = window.WidgetFor(name);
            // w is null for controls on pages not yet made, and those are skipped.
            if (w && !control->Enabled()) {
                EXPECT_FALSE(w->isEnabled()) << name << " " << when;
            }
        }
    };
    frm.chkMPOptions.SetValue(1);
    frm.optHost[1].SetValue(true); // join mode disables the server controls
    expectModelDisabledAreDisabled("in join mode");
    frm.SetEnabled(false); // busy, as during a message box of a launch
    frm.SetEnabled(true);
    expectModelDisabledAreDisabled("after the window was busy");
    frm.SetEnabled(false);
    frm.optHost[0].SetValue(true); // changed while busy
    frm.chkMPOptions.SetValue(0);
    frm.SetEnabled(true);
    expectModelDisabledAreDisabled("single player set while busy");
    frm.SetEnabled(false);
    frm.chkMPOptions.SetValue(1);
    frm.optHost[1].SetValue(true);
    frm.SetEnabled(true);
    expectModelDisabledAreDisabled("join mode set while busy");
}

} // namespace
} // namespace vel

namespace vel {
namespace {

TEST_F(MainWindowTest, SpinnersAreAsTallAsTheirBoxesAndSeparatorsAreLines) {
    OpenEveryTab();
    for (auto [box, spinName] :
         {std::pair{"txtMaxPlayers", "MaxPlayScroll"}, std::pair{"txtFrag", "FragScroll"},
          std::pair{"txtTime", "TimeScroll"},
          std::pair{"txtRampartMaxTeamSize", "vsRampartMaxTeamSize"},
          std::pair{"txtKORCaptureLimit", "vsKORCaptureLimit"}}) {
        QWidget* text = window.WidgetFor(box);
        QWidget* spin = window.WidgetFor(spinName);
        ASSERT_NE(text, nullptr) << box;
        ASSERT_NE(spin, nullptr) << spinName;
        // Each spinner is capped at its text box's preferred height, so the pair line up.
        EXPECT_EQ(spin->maximumHeight(), text->sizeHint().height()) << box;
        for (const char* arrow : {"up", "down"}) {
            auto* b = spin->findChild<QToolButton*>(arrow);
            ASSERT_NE(b, nullptr);
            // Polishing and adjusting the size make the style's sizes take effect before any
            // height is read.
            b->ensurePolished();
            spin->adjustSize();
            // Two arrows plus 2 pixels must reach the spinner's height, so the arrows fill it; a
            // 22-pixel spinner, say, needs arrows at least 10 high.
            EXPECT_GE(b->height() * 2 + 2, spin->height()) << box << " " << arrow;
        }
    }
    auto* clear = Widget<QPushButton>("cmdClearHost");
    EXPECT_TRUE(clear->text().isEmpty());
    EXPECT_FALSE(clear->icon().isNull());
    // The sign is drawn, in the button's text colour.
    QImage sign = clear->icon().pixmap(16, 16).toImage();
    int inked = 0;
    for (int y = 0; y < sign.height(); ++y)
        for (int x = 0; x < sign.width(); ++x)
            inked += qAlpha(sign.pixel(x, y)) > 128;
    EXPECT_GT(inked, 10);
    EXPECT_TRUE(Widget<QGroupBox>("Frame1")->isFlat());
    auto* extraLabel = window.findChild<QLabel*>("lblExtraDMFlag");
    ASSERT_NE(extraLabel, nullptr);
    EXPECT_EQ(extraLabel->text(), "Add to the flags:");
    // The label's buddy is the check box, so the label's access key moves the focus to it.
    EXPECT_EQ(extraLabel->buddy(), Widget<QCheckBox>("chkExtraDMFlag"));
}

TEST_F(MainWindowTest, AMessageBoxIsWideEnoughForItsTitle) {
    ui::DialogHost host{dispatch};
    const QString title = "Created A Very Long Batch File Title That Needs Room";
    int width = 0, needed = 0;
    // The box is read 50 ms after it opens. Its width must exceed the title's advance in the box's
    // own font.
    QTimer::singleShot(50, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        width = box->width();
        needed = QFontMetrics(box->font()).horizontalAdvance(title);
        box->button(QMessageBox::Ok)->click();
    });
    host.MsgBox(Message{"Done", title.toStdString(), MsgButtons::OK, MsgIcon::Information});
    EXPECT_GT(width, needed);
}

} // namespace
} // namespace vel

namespace vel {
namespace {

// The name of the control the focused widget shows (a combo box's edit box is its box's).
std::string FocusedName() {
    // Climbs from the focus widget to the nearest ancestor with an object name. A combo box's
    // unnamed edit line reports the box's name, and with no named ancestor the result is empty.
    QWidget* w = QApplication::focusWidget();
    while (w && w->objectName().isEmpty())
        w = w->parentWidget();
    return w ? w->objectName().toStdString() : "";
}

TEST_F(MainWindowTest, AModTabMakesItsControlsWhenFirstOpenedAndTabVisitsThemInTurn) {
    // Mod pages are made lazily: cboRampartGame is absent at start, and text set in the model
    // before its page exists must show once the page is made.
    EXPECT_EQ(window.WidgetFor("cboRampartGame"), nullptr) << "made at start";
    frm.txtRampartMaxTeamSize.SetText("9");
    // The window settled, as the player meets it, then the tab clicked.
    QTest::qWait(50);
    QTabBar* strip = window.findChild<QTabBar*>();
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(1).center());
    EXPECT_EQ(frm.tabGameType.SelectedIndex(), 1);
    auto* size = Widget<QLineEdit>("txtRampartMaxTeamSize");
    ASSERT_NE(size, nullptr);
    EXPECT_TRUE(size->isVisible());
    EXPECT_EQ(size->text(), "9") << "the model's text, set before the page was made";
    EXPECT_EQ(window.WidgetFor("chkKORCTF"), nullptr) << "only the opened page is made";
    // The page is wider than the first: the window makes room rather than scroll sideways.
    QApplication::processEvents();
    auto* scroll = window.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // A viewport at least as wide as the page's minimum hint needs no sideways scroll.
    EXPECT_GE(scroll->viewport()->width(), scroll->widget()->minimumSizeHint().width());
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());

    // From the tab strip, Tab goes through the page's controls, then on to the rows below.
    window.findChild<QTabBar*>()->setFocus(Qt::TabFocusReason);
    std::vector<std::string> visited;
    // Up to 60 Tab presses, stopping once chkMPOptions has the focus; the cap ends the walk if
    // that control is never reached.
    for (int i = 0; i < 60 && FocusedName() != "chkMPOptions"; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(FocusedName());
    }
    ASSERT_GE(visited.size(), 3u);
    EXPECT_EQ(visited.front(), "cboRampartGame");
    // The page's last control, txtRampartMaxDelay, comes just before the focus leaves for
    // chkMPOptions. Every entry but the last must lie inside the current page.
    EXPECT_EQ(visited[visited.size() - 2], "txtRampartMaxDelay");
    EXPECT_EQ(visited.back(), "chkMPOptions");
    QWidget* page = window.findChild<QTabWidget*>()->currentWidget();
    for (size_t i = 0; i + 1 < visited.size(); ++i)
        EXPECT_TRUE(page->isAncestorOf(window.WidgetFor(visited[i]))) << visited[i];
}

TEST(MainWindowPages, ATabChosenBeforeTheWindowIsShownIsMadeAsItShows) {
    test::TestPlatform tp;
    Launcher launcher{tp.platform, ""};
    ui::Dispatcher dispatch;
    // Selecting tab 2 in the model before the window exists makes nothing. Showing the window
    // makes that tab's page (chkKORCTF) but not tab 1's.
    launcher.frmMain.tabGameType.Select(2);
    ui::MainWindow window{launcher, dispatch};
    EXPECT_EQ(window.WidgetFor("chkKORCTF"), nullptr);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWidget* ctf = window.WidgetFor("chkKORCTF");
    ASSERT_NE(ctf, nullptr);
    EXPECT_TRUE(ctf->isVisible());
    EXPECT_EQ(window.WidgetFor("cboRampartGame"), nullptr);
}

} // namespace
} // namespace vel

namespace vel {
namespace {

TEST_F(MainWindowTest, AWindowThePlayerResizedKeepsItsSizeWhenAModTabFirstOpens) {
    // A screen too small for the window: its controls scroll and the player may size it.
    window.FitTo(QRect(0, 0, 500, 420));
    window.resize(450, 350);
    QApplication::processEvents();
    ASSERT_NE(window.minimumSize(), window.maximumSize());
    QSize given = window.size();
    frm.tabGameType.Select(1);
    QApplication::processEvents();
    EXPECT_EQ(window.size(), given);
    auto* scroll = window.findChild<QScrollArea*>();
    // Made larger by hand, the window may still hold the whole new page.
    EXPECT_GE(window.maximumWidth(), scroll->widget()->sizeHint().width());
}

} // namespace
} // namespace vel
