// The map pop-up menu on 5,000 demos and 5,000 cinematics: listing both folders and filling
// the two menu lists, against the bare listing of the same folders.

#include "doubles/platform_doubles.h"
#include "platform/posix/posix_file_system.h"
#include "wiring/launcher.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// 5,000 demos and 5,000 cinematics.
constexpr int kFiles = 5000;

struct DemoFolders {
    fs::path root;
    DemoFolders() {
        root = fs::temp_directory_path() / ("velmora-demos-bench-" + std::to_string(::getpid()));
        fs::create_directories(root / "baseq2/demos");
        fs::create_directories(root / "baseq2/video");
        for (int i = 0; i < kFiles; ++i) {
            // Because 7919 shares no factor with 5000, i * 7919 % 5000 visits every number from 0
            // to 4999 once, so names stay unique but are created out of order: i = 1 gives
            // match2919.dm2.
            std::ofstream(root / "baseq2/demos" /
                          ("match" + std::to_string(i * 7919 % kFiles) + ".dm2"));
            // Cinematics are created in order, scene0.cin to scene4999.cin.
            std::ofstream(root / "baseq2/video" / ("scene" + std::to_string(i) + ".cin"));
        }
    }
    ~DemoFolders() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

DemoFolders& Folders() {
    // Built once on first use and removed at exit, shared by both benchmarks.
    static DemoFolders folders;
    return folders;
}

void DemosMenuSubject(benchmark::State& state) {
    DemoFolders& folders = Folders();
    vel::doubles::QuietPlatform quiet(folders.root.string());
    vel::Launcher launcher(quiet.platform, "");
    for (auto _ : state) {
        // Each iteration fills the menu again on the same launcher.
        launcher.mapPopup.FillMenu();
        benchmark::DoNotOptimize(launcher.frmMain.mnuMapPopup_CinsList.Count());
    }
    // The final counts of both lists are reported beside the time.
    state.counters["demos"] = launcher.frmMain.mnuMapPopup_DemosList.Count();
    state.counters["cins"] = launcher.frmMain.mnuMapPopup_CinsList.Count();
}

void DemosMenuBaseline(benchmark::State& state) {
    DemoFolders& folders = Folders();
    vel::PosixFileSystem files(folders.root.string(), folders.root.string());
    for (auto _ : state) {
        // The same two folders and patterns, with no menu work.
        auto demos = files.List("baseq2\\demos\\*.dm2", false);
        auto cins = files.List("baseq2\\video\\*.cin", false);
        benchmark::DoNotOptimize(demos.size() + cins.size());
    }
}

} // namespace

BENCHMARK(DemosMenuSubject)->Name("demos-menu/subject")->Unit(benchmark::kMillisecond);
BENCHMARK(DemosMenuBaseline)->Name("demos-menu/baseline")->Unit(benchmark::kMillisecond);
