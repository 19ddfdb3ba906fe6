#include "support/test_platform.h"
#include "ui/main_window.h"
#include "wiring/launcher.h"

#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace vel {
namespace {

// The real main window over the scripted dialogs: which right-button releases open the menu.
struct RightButtonTest : ::testing::Test {
    test::TestPlatform tp;
    Launcher launcher{tp.platform, ""};
    ui::Dispatcher dispatch;
    ui::MainWindow window{launcher, dispatch};
    int menus = 0;

    void SetUp() override {
        tp.dialogs.onPopupMenu = [this](MenuItem& m) { menus += &m == &launcher.rmbMenu.mnuRMB; };
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QTabWidget* Tabs() { return qobject_cast<QTabWidget*>(window.WidgetFor("tabGameType")); }
    // Opens the tab, then right-clicks the widget at the point (its centre by default).
    int RightClick(int tab, QWidget* w, QPoint at = {}) {
        launcher.frmMain.tabGameType.Select(tab);
        menus = 0;
        QTest::mouseClick(w, Qt::RightButton, {}, at.isNull() ? w->rect().center() : at);
        return menus;
    }
    // The same for a control by name, found once its tab is open: a page makes its controls
    // when first shown.
    int RightClick(int tab, const char* name, QPoint at = {}) {
        launcher.frmMain.tabGameType.Select(tab);
        QWidget* w = window.WidgetFor(name);
        EXPECT_NE(w, nullptr) << name;
        return w ? RightClick(tab, w, at) : -1;
    }
};

TEST_F(RightButtonTest, TheWindowTheListedFramesAndThePanelOpenTheMenu) {
    EXPECT_EQ(RightClick(0, &window, QPoint(3, 3)), 1) << "the window itself";
    for (const char* frame : {"ServeTypeFrame", "HostFrame", "MPSetings", "fraDeathmatchFlags"})
        EXPECT_EQ(RightClick(0, frame, QPoint(3, 3)), 1) << frame;
    EXPECT_EQ(RightClick(2, "Frame1", QPoint(3, 3)), 1) << "Frame1";
    QTabBar* bar = Tabs()->tabBar();
    EXPECT_EQ(RightClick(1, bar, bar->tabRect(1).center()), 1) << "the tabs";
    QWidget* warband = Tabs()->widget(3);
    EXPECT_EQ(RightClick(3, warband, QPoint(warband->width() / 2, warband->height() - 4)), 1)
        << "an empty part of a tab";
    // A left click there does nothing.
    menus = 0;
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(menus, 0);
}

TEST_F(RightButtonTest, ControlsAndOtherFramesKeepTheButtonToThemselves) {
    for (const char* name : {"cmdRenameMap", "fraMapName", "lblHostMessage", "chkDMFlag(2)",
                             "fraRampartDMFlags", "fraAddidCommands", "cboPatchName"}) {
        int tab = std::string(name) == "fraRampartDMFlags" ? 1 : 0;
        EXPECT_EQ(RightClick(tab, name, QPoint(3, 3)), 0) << name;
    }
    // A frame of a tab that is not a control of its own ("Rules") is no way in either.
    QGroupBox* rules = nullptr;
    for (auto* box : Tabs()->widget(1)->findChildren<QGroupBox*>())
        if (box->title() == "Rules") rules = box;
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(RightClick(1, rules, QPoint(3, 3)), 0) << "Rules";
}

TEST_F(RightButtonTest, TheRightButtonOnAboutListsTheDocuments) {
    tp.dir.WriteFile("start/baseq2/readme.txt", "");
    EXPECT_EQ(RightClick(0, window.WidgetFor("cmdAbout")), 0);
    ASSERT_EQ(tp.shell.opened.size(), 1u);
    EXPECT_EQ(tp.shell.opened[0].first, "baseq2\\readme.txt");
}

} // namespace
} // namespace vel
