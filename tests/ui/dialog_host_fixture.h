#pragma once
// A launcher whose dialogs are the real Qt dialog host, over the test platform's files,
// settings and shell, in a Quake 2 folder ("start" with its baseq2).

#include "support/test_platform.h"
#include "ui/dialog_host.h"
#include "wiring/launcher.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace vel::test {

struct QtLauncherTest : ::testing::Test {
    TestPlatform tp;
    ui::Dispatcher dispatch;
    ui::DialogHost host{dispatch};
    Platform platform{host,     tp.files, tp.settings,   tp.shell,
                      tp.clock, tp.log,   tp.dir.path(), tp.fileTypes};
    std::unique_ptr<Launcher> launcher;

    QtLauncherTest() { tp.dir.MakeDir("start/baseq2"); }
    template <class W> static W* Find(QWidget* window, const char* name) {
        auto* w = window->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

} // namespace vel::test
