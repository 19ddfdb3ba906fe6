#pragma once
// A launcher over the test platform, in a Quake 2 folder ("start" with its baseq2).

#include "core/program_end.h"
#include "support/test_platform.h"
#include "wiring/launcher.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace vel::test {

struct LauncherTest : ::testing::Test {
    TestPlatform tp;
    std::unique_ptr<Launcher> launcher;

    LauncherTest() { tp.dir.MakeDir("start/baseq2"); }
    // A launcher started with the given command line, its handlers wired, nothing loaded.
    Launcher& Make(const std::string& commandLine = "") {
        launcher = std::make_unique<Launcher>(tp.platform, commandLine);
        launcher->globals.DebugMode = true; // the activity log is written
        return *launcher;
    }
    FrmMain& frm() { return launcher->frmMain; }
    std::string Read(const std::string& rel) const {
        return tp.dir.ReadFile("start/" + rel).value_or("<missing>");
    }
    bool Has(const std::string& line) const {
        for (const auto& l : tp.log.lines)
            if (l == line) return true;
        return false;
    }
};

} // namespace vel::test
