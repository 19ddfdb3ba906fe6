// The main window fits the free area of the screen it opens on, whatever the scale.
#include "support/test_platform.h"
#include "ui/dispatcher.h"
#include "ui/main_window.h"
#include "ui/options_window.h"
#include "wiring/launcher.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

namespace vel {
namespace {

struct WindowFitTest : ::testing::Test {
    test::TestPlatform tp;
    Launcher launcher{tp.platform, ""};
    ui::Dispatcher dispatch;
    ui::MainWindow window{launcher, dispatch};
    QSize natural = window.size(); // the layout's own size, as built

    // The window is fitted to the screen it first shows on; then to the area of a test.
    void ShowOn(const QRect& screen) {
        window.show();
        window.FitTo(screen);
        QApplication::processEvents();
    }
};

TEST_F(WindowFitTest, AScreenThatHoldsTheLayoutGetsItWholeAndFixed) {
    QRect screen(0, 0, 1920, 1080);
    ShowOn(screen);
    EXPECT_EQ(window.size(), natural);
    EXPECT_EQ(window.minimumSize(), natural);
    EXPECT_EQ(window.maximumSize(), natural);
    EXPECT_TRUE(screen.contains(window.frameGeometry()));
}

TEST_F(WindowFitTest, ASmallerScreenGetsAResizableWindowWhoseControlsScrollToRun) {
    // Each free area is smaller than the layout one way or both (a screen at twice the scale
    // shows half its pixels), and some start away from the top left corner.
    const QRect screens[] = {
        {0, 0, 800, 500},
        {0, 30, natural.width() + 200, natural.height() - 100},
        {100, 0, natural.width() - 150, natural.height() + 300},
        {0, 0, 400, 300},
    };
    for (QRect screen : screens) {
        SCOPED_TRACE(QString("%1x%2").arg(screen.width()).arg(screen.height()).toStdString());
        ShowOn(screen);
        QRect whole = window.frameGeometry();
        EXPECT_TRUE(screen.contains(whole))
            << whole.x() << "," << whole.y() << " " << whole.width() << "x" << whole.height();
        EXPECT_LT(window.minimumSize().height(), window.maximumSize().height());
        EXPECT_LT(window.minimumSize().width(), window.maximumSize().width());
        auto* scroll = window.findChild<QScrollArea*>("scrControls");
        ASSERT_NE(scroll, nullptr);
        QWidget* run = window.WidgetFor("cmdRun_Quake");
        run->setFocus(Qt::TabFocusReason);
        scroll->ensureWidgetVisible(run);
        QRect shown(run->mapTo(scroll->viewport(), QPoint(0, 0)), run->size());
        EXPECT_TRUE(scroll->viewport()->rect().contains(shown));
    }
}

TEST_F(WindowFitTest, TabIntoAControlOutOfSightScrollsItIntoView) {
    ShowOn(QRect(0, 0, 700, 400));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* scroll = window.findChild<QScrollArea*>("scrControls");
    QWidget* about = window.WidgetFor("cmdAbout");
    QWidget* before = window.WidgetFor("cmdEditConf");
    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), about);
    QRect shown(about->mapTo(scroll->viewport(), QPoint(0, 0)), about->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(shown));
    EXPECT_GT(scroll->verticalScrollBar()->value(), 0);
}

// The boxes listing the player's files take their rows' width: thousands of names, or one very
// long one, neither widen the window nor make it measure each name before it shows.
TEST_F(WindowFitTest, LongListsOfLongNamesLeaveTheWindowItsSize) {
    std::string longName(120, 'w');
    std::vector<std::string> many;
    for (int i = 0; i < 2000; ++i)
        many.push_back("map" + std::to_string(i));
    many.push_back(longName);
    FrmMain& frm = launcher.frmMain;
    frm.cboMapName.SetItems(many);
    frm.cboHostName.SetItems({longName + ".example.org:27910"});
    frm.cboPatchName.SetItems({"baseq2", longName});
    frm.cboAddidCommand.SetItems({"+set " + longName + " 1"});
    ui::MainWindow crowded(launcher, dispatch);
    crowded.show();
    QApplication::processEvents();
    EXPECT_EQ(crowded.size(), natural);
    auto* maps = crowded.findChild<QComboBox*>("cboMapName");
    ASSERT_EQ(maps->count(), 2001);
    // Nor do they make their lists' popups before they are first opened.
    for (QComboBox* box : crowded.findChildren<QComboBox*>())
        EXPECT_TRUE(box->findChildren<QAbstractItemView*>().isEmpty())
            << box->objectName().toStdString();
    // No room kept for icons the names do not have: as high as a box sized by its names.
    QComboBox plain;
    plain.setLineEdit(new QLineEdit);
    plain.addItem("map0");
    EXPECT_EQ(maps->sizeHint().height(), plain.sizeHint().height());
}

// The boxes are as wide as their rows give them; their lists, when they open, are as wide as
// their longest names, within the screen.
TEST_F(WindowFitTest, ListsOpenWideEnoughToReadTheirLongestNames) {
    const QString longName = "q2.frag-central-deathmatch-server.gaming-community.example.net";
    FrmMain& frm = launcher.frmMain;
    std::vector<std::string> maps;
    for (int i = 0; i < 2000; ++i)
        maps.push_back("map" + std::to_string(i));
    maps.push_back(longName.toStdString());
    frm.cboMapName.SetItems(maps);
    for (ComboBox* box :
         {&frm.cboHostName, &frm.cboPatchName, &frm.cboAddidCommand, &frm.cboRampartGame})
        box->SetItems({"ctf", longName.toStdString()});
    window.show();
    QApplication::processEvents();
    const QRect screen = window.screen()->availableGeometry();
    auto opened = [this](const char* name) {
        auto* box = window.findChild<QComboBox*>(name);
        box->showPopup();
        QApplication::processEvents();
        return box;
    };
    for (const char* name :
         {"cboMapName", "cboHostName", "cboPatchName", "cboAddidCommand", "cboRampartGame"}) {
        SCOPED_TRACE(name);
        if (name == std::string("cboRampartGame")) {
            frm.tabGameType.Select(1);
            QApplication::processEvents();
        }
        QComboBox* box = opened(name);
        EXPECT_LT(box->width(), box->fontMetrics().horizontalAdvance(longName));
        QAbstractItemView* list = box->view();
        QModelIndex longest = list->model()->index(box->findText(longName), 0);
        ASSERT_TRUE(longest.isValid());
        EXPECT_GE(list->viewport()->width(), list->sizeHintForIndex(longest).width());
        EXPECT_TRUE(screen.contains(list->window()->geometry()));
        box->hidePopup();
    }
    // A name wider than the screen: the list takes about the screen's width, and no more.
    frm.cboAddidCommand.SetItems({std::string(400, 'w')});
    QRect popup = opened("cboAddidCommand")->view()->window()->geometry();
    EXPECT_LE(popup.width(), screen.width());
    EXPECT_GT(popup.width(), screen.width() * 9 / 10);
}

// A mod's long folder name, listed in the mod tabs' boxes too, widens none of their pages.
TEST(WindowFitModTabs, ALongModNameWidensNoModTab) {
    auto pageWidths = [](const std::string& mod) {
        test::TestPlatform tp;
        Launcher launcher{tp.platform, ""};
        ui::Dispatcher dispatch;
        FrmMain& frm = launcher.frmMain;
        for (ComboBox* box :
             {&frm.cboPatchName, &frm.cboRampartGame, &frm.cboKORGame, &frm.cboWarbandGame})
            box->SetItems({"ctf", mod});
        ui::MainWindow window{launcher, dispatch};
        window.show();
        QApplication::processEvents();
        auto* scroll = window.findChild<QScrollArea*>();
        std::vector<int> widths{scroll->widget()->sizeHint().width()};
        for (int tab = 1; tab <= 3; ++tab) {
            frm.tabGameType.Select(tab);
            QApplication::processEvents();
            widths.push_back(scroll->widget()->sizeHint().width());
        }
        return widths;
    };
    EXPECT_EQ(pageWidths(std::string(120, 'w')), pageWidths("rocketarena"));
}

// The options window's boxes list the player's configs and commands: a long name widens it not.
TEST(WindowFitOptions, ALongConfigNameLeavesTheOptionsWindowItsWidth) {
    auto width = [](const std::string& name) {
        test::TestPlatform tp;
        Launcher launcher{tp.platform, ""};
        ui::Dispatcher dispatch;
        FrmOptions& frm = launcher.options.frmOptions;
        frm.cmbCFGAlwaysExec.SetItems({"[none]", name + ".cfg"});
        frm.txtCFGAlwaysInc.SetItems({"+set " + name + " 1"});
        ui::OptionsWindow window(frm, dispatch);
        window.show();
        QApplication::processEvents();
        return window.width();
    };
    EXPECT_EQ(width(std::string(300, 'w')), width("server"));
}

} // namespace
} // namespace vel
