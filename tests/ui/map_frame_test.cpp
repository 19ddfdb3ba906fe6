#include "ui/dialog_host_fixture.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <functional>

namespace vel {
namespace {

struct MapFrameTest : test::QtLauncherTest {
    std::unique_ptr<ui::MainWindow> window;
    void SetUp() override {
        launcher = std::make_unique<Launcher>(platform, "");
        window = std::make_unique<ui::MainWindow>(*launcher, dispatch);
        host.Register(launcher->frmMain, window.get());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void File(const std::string& rel, const std::string& bytes = "") {
        std::string path = "start/" + rel;
        std::filesystem::create_directories(std::filesystem::path(tp.dir / path).parent_path());
        tp.dir.WriteFile(path, bytes);
    }
    // Types into a box of the window, made the active one, as a player does.
    QComboBox* TypeInto(const char* name, const char* text) {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        auto* box = Find<QComboBox>(window.get(), name);
        box->setFocus();
        QTest::keyClicks(box, text);
        return box;
    }
    // Answers each message box as it comes up and keeps its text; `first` runs before.
    void AnswerBoxes(QMessageBox::StandardButton answer, std::function<void()> first = {}) {
        QObject::connect(&answerer, &QTimer::timeout, &answerer, [this, answer, first] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                if (first) first();
                asked << box->text();
                box->done(answer);
            }
        });
        answerer.start(20);
    }
    void HostAGame() {
        launcher->frmMain.chkMPOptions.SetValue(1);
        launcher->frmMain.chkMPOptions.Click();
    }
    QTimer answerer;
    QStringList asked;
    static QStringList Texts(QMenu* menu) {
        QStringList texts;
        for (QAction* a : menu->actions())
            texts << a->text() + (a->isEnabled() ? "" : " (disabled)");
        return texts;
    }
};

TEST_F(MapFrameTest, TheInsertButtonsMenuPutsTheChosenDemoInTheBox) {
    File("ctf/demos/mine.dm2");
    File("baseq2/demos/theirs.dm2");
    launcher->frmMain.cboPatchName.SetText("ctf");
    auto* insert = Find<QPushButton>(window.get(), "cmdInsertMap");
    ASSERT_TRUE(insert->isEnabled());
    QStringList top, demos, cins;
    QPoint openedAt;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        openedAt = menu->pos();
        top = Texts(menu);
        ASSERT_EQ(menu->actions().size(), 4);
        ASSERT_NE(menu->actions()[0]->menu(), nullptr);
        demos = Texts(menu->actions()[0]->menu());
        cins = Texts(menu->actions()[1]->menu());
        menu->actions()[0]->menu()->actions()[1]->trigger();
        menu->close();
    });
    QTest::mouseClick(insert, Qt::LeftButton);
    EXPECT_EQ(top, (QStringList{"Demos", "Cins", "Refresh Maps List", "Choose Random Map"}));
    EXPECT_EQ(demos, (QStringList{"mine.dm2", "theirs.dm2"}));
    EXPECT_EQ(cins, (QStringList{"<No .cin Files Found> (disabled)"}));
    EXPECT_EQ(openedAt, insert->mapToGlobal(QPoint(insert->width(), 0)));
    auto* box = Find<QComboBox>(window.get(), "cboMapName");
    EXPECT_EQ(box->currentText(), "theirs.dm2");
    EXPECT_EQ(Find<QGroupBox>(window.get(), "fraMapName")->title(), "Demo");
    EXPECT_EQ(box->toolTip(), "'theirs.dm2' recored on map ''");
}

TEST_F(MapFrameTest, ThousandsOfDemosScrollInOneColumnWithinTheScreen) {
    for (int i = 0; i < 3000; ++i)
        File("baseq2/demos/demo" + std::to_string(10000 + i) + ".dm2");
    auto* insert = Find<QPushButton>(window.get(), "cmdInsertMap");
    QRect screen, shown;
    int columns = 0;
    QString chosen;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QMenu* demos = menu->actions()[0]->menu();
        ASSERT_NE(demos, nullptr);
        ASSERT_EQ(demos->actions().size(), 3000);
        demos->popup(menu->pos());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(demos));
        screen = demos->screen()->availableGeometry();
        shown = demos->geometry();
        QSet<int> lefts;
        for (QAction* a : demos->actions())
            if (!demos->actionGeometry(a).isEmpty()) lefts.insert(demos->actionGeometry(a).left());
        columns = lefts.size();
        // The last entry is reached with the keyboard by going up from the first.
        QTest::keyClick(demos, Qt::Key_Up);
        chosen = demos->activeAction() ? demos->activeAction()->text() : QString();
        demos->close();
        menu->close();
    });
    QTest::mouseClick(insert, Qt::LeftButton);
    EXPECT_EQ(columns, 1);
    EXPECT_LE(shown.height(), screen.height());
    EXPECT_LT(shown.width(), screen.width() / 2);
    EXPECT_EQ(chosen, "demo12999.dm2");
}

TEST_F(MapFrameTest, F2RenamesTheMapOnDiskAndTheBoxShowsTheNewName) {
    File("baseq2/maps/q2dm1.bsp", "bsp");
    launcher->maps.UpdateAllMaps();
    launcher->frmMain.cboMapName.SetText("q2dm1");
    auto* box = Find<QComboBox>(window.get(), "cboMapName");
    box->setFocus();
    QString proposed;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        proposed = dialog->textValue();
        dialog->setTextValue("q2dm9");
        dialog->accept();
    });
    QTest::keyClick(box, Qt::Key_F2);
    EXPECT_EQ(proposed, "q2dm1");
    EXPECT_EQ(tp.dir.ReadFile("start/baseq2/maps/q2dm9.bsp"), "bsp");
    EXPECT_FALSE(tp.dir.ReadFile("start/baseq2/maps/q2dm1.bsp").has_value());
    EXPECT_EQ(box->currentText(), "q2dm9");
    EXPECT_EQ(box->count(), 1);
    EXPECT_EQ(box->itemText(0), "q2dm9");
    EXPECT_EQ(Find<QGroupBox>(window.get(), "fraMapName")->title(), "Map");
    EXPECT_TRUE(window->isEnabled());
}

// An access key moves the focus to its button before pressing it, as a click does: the map box
// it leaves trims the blank typed after the name.
TEST_F(MapFrameTest, AnAccessKeyLeavesTheMapBoxAsAClickDoes) {
    File("baseq2/maps/x1.bsp", "bsp");
    QComboBox* box = TypeInto("cboMapName", "x1 ");
    AnswerBoxes(QMessageBox::No);
    QTest::keyClick(box, Qt::Key_D, Qt::AltModifier);
    for (int i = 0; i < 100 && asked.isEmpty(); ++i)
        QTest::qWait(20);
    EXPECT_EQ(asked.join("|").toStdString(), "Are you sure you want to delete the map \n'x1'?");
    EXPECT_EQ(launcher->frmMain.cboMapName.Text(), "x1");
    EXPECT_EQ(launcher->frmMain.ActiveControl(), &launcher->frmMain.cmdDeleteMap);
    EXPECT_EQ(tp.dir.ReadFile("start/baseq2/maps/x1.bsp"), "bsp");
}

// A box whose check refuses what was typed keeps the focus, and the access key's press is
// dropped with it, as a click is: the game must not start with a value the player was told off.
TEST_F(MapFrameTest, AnAccessKeyRefusedByTheBoxItLeavesPressesNothing) {
    HostAGame();
    ASSERT_EQ(launcher->frmMain.cmdRun_Quake.Caption(), "Host &Game");
    QComboBox* box = TypeInto("cboHostName", "x\"y");
    AnswerBoxes(QMessageBox::No);
    QTest::keyClick(box, Qt::Key_G, Qt::AltModifier);
    QTest::qWait(300);
    EXPECT_EQ(asked.join("|").toStdString(), "The host name cannot hold a double quote:\nQuake 2 "
                                             "would read what follows it as commands of its own.");
    EXPECT_EQ(launcher->frmMain.ActiveControl(), &launcher->frmMain.cboHostName);
    EXPECT_EQ(launcher->frmMain.cboHostName.Text(), "x\"y");
    EXPECT_TRUE(tp.shell.started.empty());
}

// A value refused as the player clicks another tab (or Ctrl+Tab) is told once and the page stays
// with the focus in its box, where it can be put right (the box came back at every answer).
TEST_F(MapFrameTest, AValueRefusedAsTheTabChangesKeepsItsPageAndIsToldOnce) {
    struct Case {
        int page;
        const char* box;
        int clicked; // the tab clicked, or -1 for Ctrl+Tab from the box
        const char* told;
    };
    for (Case c : {Case{0, "cboHostName", 1, "The host name cannot hold a double quote:"},
                   Case{1, "txtRampMOTD", 0, "The file name cannot hold a double quote:"},
                   Case{0, "cboHostName", -1, "The host name cannot hold a double quote:"}}) {
        SCOPED_TRACE(c.box);
        HostAGame();
        launcher->frmMain.tabGameType.Select(c.page);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        auto* box = Find<QWidget>(window.get(), c.box);
        box->setFocus();
        QTest::keyClicks(box, "x\"y");
        asked.clear();
        AnswerBoxes(QMessageBox::Ok);
        QTabBar* strip = window->findChild<QTabBar*>();
        if (c.clicked >= 0)
            QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(c.clicked).center());
        else
            QTest::keyClick(box, Qt::Key_Tab, Qt::ControlModifier);
        QTest::qWait(400);
        answerer.stop();
        answerer.disconnect();
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].startsWith(c.told)) << asked[0].toStdString();
        EXPECT_EQ(launcher->frmMain.tabGameType.SelectedIndex(), c.page);
        EXPECT_EQ(window->findChild<QTabWidget*>()->currentIndex(), c.page);
        EXPECT_EQ(launcher->frmMain.ActiveControl()->Name(), c.box);
        EXPECT_TRUE(box->hasFocus());
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
    }
    // A value it takes, Ctrl+Tab goes on to the next page, the focus into its first control.
    launcher->frmMain.tabGameType.Select(0);
    auto* host = Find<QWidget>(window.get(), "cboHostName");
    host->setFocus();
    QTest::keyClicks(host, "ok");
    QTest::keyClick(host, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(launcher->frmMain.tabGameType.SelectedIndex(), 1);
    EXPECT_EQ(launcher->frmMain.ActiveControl()->Name(), "cboRampartGame");
    EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>(window.get(), "cboRampartGame"));
}

// Pressing a check box takes the focus from a box whose check then shows its message: the press
// reaches the check box only after the message, its release went to the message, and the check
// box must not stay drawn pressed (a grey fill, as a greyed flag's).
TEST_F(MapFrameTest, ACheckBoxPressedAsABoxComesUpIsNotLeftDown) {
    HostAGame();
    TypeInto("cboHostName", "x\"y");
    auto* flag = Find<QCheckBox>(window.get(), "chkDMFlag(2)");
    AnswerBoxes(QMessageBox::Ok,
                [flag] { QTest::mouseRelease(flag, Qt::LeftButton, {}, flag->rect().center()); });
    QTest::mousePress(flag, Qt::LeftButton, {}, flag->rect().center());
    QTest::qWait(100);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_FALSE(flag->isDown());
    EXPECT_EQ(launcher->frmMain.chkDMFlag[2].Value(), 0);
    EXPECT_EQ(launcher->frmMain.ActiveControl(), &launcher->frmMain.cboHostName);
}

// A control without a tooltip of its own shows none, not the tooltip of the frame around it.
TEST_F(MapFrameTest, TheMapBoxShowsNoTooltipWhenItHasNone) {
    auto* box = Find<QComboBox>(window.get(), "cboMapName");
    ASSERT_EQ(Find<QGroupBox>(window.get(), "fraMapName")->toolTip(),
              "Click to selectet a random map");
    launcher->frmMain.cboMapName.SetText("nosuchmap");
    ASSERT_TRUE(box->toolTip().isEmpty());
    QHelpEvent hover(QEvent::ToolTip, box->lineEdit()->rect().center(),
                     box->lineEdit()->mapToGlobal(box->lineEdit()->rect().center()));
    QApplication::sendEvent(box->lineEdit(), &hover);
    EXPECT_EQ(QToolTip::text().toStdString(), "");
    // The frame's own area still shows the frame's.
    QGroupBox* frame = Find<QGroupBox>(window.get(), "fraMapName");
    QHelpEvent onFrame(QEvent::ToolTip, QPoint(2, 2), frame->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(frame, &onFrame);
    EXPECT_EQ(QToolTip::text().toStdString(), "Click to selectet a random map");
    QToolTip::hideText();
}

TEST_F(MapFrameTest, TypingADemoNameSetsTheFrameCaptionAtOnce) {
    auto* box = Find<QComboBox>(window.get(), "cboMapName");
    box->setFocus();
    QTest::keyClicks(box->lineEdit(), "demo1.dm2");
    EXPECT_EQ(Find<QGroupBox>(window.get(), "fraMapName")->title(), "Demo");
    QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(Find<QGroupBox>(window.get(), "fraMapName")->title(), "Map");
}

} // namespace
} // namespace vel

namespace vel {
namespace {

// A name with "&" shows it in the menu, and the name chosen keeps it.
TEST_F(MapFrameTest, AnAmpersandInADemoNameShowsInTheMenuAndReachesTheBox) {
    File("baseq2/demos/r&d.dm2");
    File("baseq2/demos/rd.dm2");
    QStringList demos;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QMenu* sub = menu->actions()[0]->menu();
        ASSERT_NE(sub, nullptr);
        demos = Texts(sub);
        sub->actions()[0]->trigger();
        menu->close();
    });
    QTest::mouseClick(Find<QPushButton>(window.get(), "cmdInsertMap"), Qt::LeftButton);
    // "&&" is how Qt shows a plain "&".
    EXPECT_EQ(demos, (QStringList{"r&&d.dm2", "rd.dm2"}));
    EXPECT_EQ(Find<QComboBox>(window.get(), "cboMapName")->currentText(), "r&d.dm2");
}

} // namespace
} // namespace vel
