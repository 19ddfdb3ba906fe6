// The config listing behind the "+exec" menu, on a mod folder holding 5,000 scripts over its
// root and the five sub-folders, against a bare listing of the same folders.

#include "doubles/platform_doubles.h"
#include "platform/posix/posix_file_system.h"
#include "wiring/launcher.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// 5,000 files spread over the six folders by index, so each folder gets about 833.
constexpr int kScripts = 5000;
// The empty name is the mod root itself, so files land in baseq2 and its five sub-folders.
const char* const kFolders[] = {"", "configs", "config", "scripts", "macros", "macro"};

struct ScriptFolder {
    fs::path root;
    ScriptFolder() {
        root = fs::temp_directory_path() / ("velmora-cfg-bench-" + std::to_string(::getpid()));
        for (const char* f : kFolders)
            fs::create_directories(root / "baseq2" / f);
        for (int i = 0; i < kScripts; ++i) {
            // Index modulo 6 picks the folder, so index 0 goes to the root and index 1 to configs.
            const char* folder = kFolders[i % 6];
            // Every seventh name starts with "bind" and every fiftieth ends in ".scr", so index 0
            // gives bind0.scr and index 1 gives script1.cfg.
            std::string name = (i % 7 == 0 ? "bind" : "script") + std::to_string(i) +
                               (i % 50 == 0 ? ".scr" : ".cfg");
            std::ofstream(root / "baseq2" / folder / name) << "";
        }
        // One extra file in the root besides the 5,000, the one EditCfgName names below.
        std::ofstream(root / "baseq2" / "user.cfg") << "";
    }
    ~ScriptFolder() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

ScriptFolder& Folder() {
    // A function-local static builds the tree once on first use and removes it at exit, shared by
    // both benchmarks.
    static ScriptFolder folder;
    return folder;
}

// The listing and the "+exec" menu filled from it, as the ">" button does before showing it.
void ConfigListingSubject(benchmark::State& state) {
    ScriptFolder& folder = Folder();
    vel::doubles::QuietPlatform quiet(folder.root.string());
    vel::Launcher launcher(quiet.platform, "");
    // The name is set in upper case while the file on disk is lower case.
    launcher.globals.EditCfgName = "USER.CFG";
    for (auto _ : state) {
        launcher.configFiles.AddExecConfigs();
        benchmark::DoNotOptimize(launcher.configFiles.mnuRMB_exec_item.Count());
    }
    // The menu's final item count is reported beside the time.
    state.counters["items"] = launcher.configFiles.mnuRMB_exec_item.Count();
}

void ConfigListingBaseline(benchmark::State& state) {
    ScriptFolder& folder = Folder();
    for (auto _ : state) {
        std::vector<std::string> names;
        for (const char* f : kFolders)
            for (const auto& entry : fs::directory_iterator(folder.root / "baseq2" / f))
                if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
        benchmark::DoNotOptimize(names.size());
    }
}

} // namespace

BENCHMARK(ConfigListingSubject)->Name("config-listing/subject")->Unit(benchmark::kMillisecond);
BENCHMARK(ConfigListingBaseline)->Name("config-listing/baseline")->Unit(benchmark::kMillisecond);
