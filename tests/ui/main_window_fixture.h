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
};

} // namespace vel::test
