#pragma once
// The launcher's main window over the test platform, shown and active, as the player meets it.

#include "support/test_platform.h"
#include "ui/dispatcher.h"
#include "ui/main_window.h"
#include "wiring/launcher.h"

#include <QTest>
#include <gtest/gtest.h>

namespace vel::test {

struct MainWindowFixture : ::testing::Test {
    TestPlatform tp;
    Launcher launcher{tp.platform, ""};
    FrmMain& frm = launcher.frmMain;
    ui::Dispatcher dispatch;
    ui::MainWindow window{launcher, dispatch};

    void SetUp() override {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Opens every tab once, so that every page has made its controls, and comes back to the
    // first.
    void OpenEveryTab() {
        for (int tab : {1, 2, 3, 0})
            frm.tabGameType.Select(tab);
    }
};

} // namespace vel::test
