// The start-up listing of mods and maps on a large synthetic installation, against a bare
// baseline that only lists the same folders and reads the same PAK directories.

#include "core/program_end.h"
#include "core/shared_routines.h"
#include "doubles/platform_doubles.h"
#include "platform/posix/posix_file_system.h"
#include "wiring/launcher.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// 200 mod folders, 5,000 loose maps, and 10 PAKs of 4,000 entries in each of baseq2 and the
// current mod.
constexpr int kMods = 200;
constexpr int kLooseMaps = 5000;
constexpr int kPaks = 10;
constexpr int kPakEntries = 4000;
const char* const kCurrentMod = "mod000";

// Appends v as four little-endian bytes, so 12 gives 0C 00 00 00.
void PutInt32(std::string& out, std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((u >> (8 * i)) & 0xff);
}

// Writes a 12-byte header ("PACK", directory offset, directory size) followed at once by the
// directory; every entry takes 64 bytes, so 4,000 entries give a 256,000-byte directory.
void WritePak(const fs::path& path, int seed) {
    std::string directory;
    for (int i = 0; i < kPakEntries; ++i) {
        // Every fifth entry is a map whose name carries the seed, giving 800 distinct maps per
        // PAK; the rest are textures.
        std::string name =
            i % 5 == 0 ? "maps/pak" + std::to_string(seed) + "_" + std::to_string(i) + ".bsp"
                       : "textures/e1u1/wall" + std::to_string(i) + ".wal";
        // Name padded with zeros to 56 bytes, leaving room for the two four-byte fields.
        name.resize(56, '\0');
        directory += name;
        // Each entry claims offset 12 and size 0, so the file holds no data beyond its directory.
        PutInt32(directory, 12);
        PutInt32(directory, 0);
    }
    std::string bytes = "PACK";
    PutInt32(bytes, 12);
    // Offset 12 places the directory straight after the header.
    PutInt32(bytes, static_cast<std::int32_t>(directory.size()));
    std::ofstream(path, std::ios::binary) << bytes << directory;
}

// The installation, made once in a temporary folder and removed at exit.
struct Installation {
    fs::path root;
    Installation() {
        root = fs::temp_directory_path() / ("velmora-bench-" + std::to_string(::getpid()));
        fs::create_directories(root / "baseq2/maps");
        // Fixed seed, so every run builds the same names.
        std::mt19937 random(7);
        for (int m = 0; m < kMods; ++m) {
            char name[16];
            std::snprintf(name, sizeof name, "mod%03d", m);
            fs::create_directories(root / name);
            // Each mod folder holds a gamex86.dll and a readme.txt.
            std::ofstream(root / name / "gamex86.dll") << "";
            std::ofstream(root / name / "readme.txt") << "";
        }
        fs::create_directories(root / kCurrentMod / "maps");
        for (int i = 0; i < kLooseMaps; ++i) {
            // Odd indexes go to baseq2/maps and even ones to the current mod's maps, 2,500 each.
            fs::path dir = i % 2 ? root / "baseq2/maps" : root / kCurrentMod / "maps";
            // The random number scatters names out of order; the index suffix keeps them unique.
            std::ofstream(dir / ("map" + std::to_string(random() % 100000) + "_" +
                                 std::to_string(i) + ".bsp"))
                << "";
        }
        // baseq2 PAKs use seeds 0 to 9 and the mod's use 100 to 109, so their map names never
        // clash.
        for (int p = 0; p < kPaks; ++p) {
            WritePak(root / "baseq2" / ("pak" + std::to_string(p) + ".pak"), p);
            WritePak(root / kCurrentMod / ("pak" + std::to_string(p) + ".pak"), 100 + p);
        }
    }
    ~Installation() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

Installation& Install() {
    // Built once on first use and removed at exit, shared by all three benchmarks.
    static Installation installation;
    return installation;
}

void Listing(benchmark::State& state) {
    Installation& install = Install();
    vel::doubles::QuietPlatform quiet(install.root.string());
    // Sorting of maps is switched on before the launcher is built.
    quiet.settings.Set("Settings", "Sort Maps", "1");
    vel::Launcher launcher(quiet.platform, "");
    launcher.globals.AddIDMaps = true;
    for (auto _ : state) {
        // The mod box is emptied so every iteration starts FindPatch from the same state, and the
        // current mod is chosen before the maps are listed.
        launcher.frmMain.cboPatchName.Clear();
        launcher.mods.FindPatch();
        launcher.frmMain.cboPatchName.SetText(kCurrentMod);
        launcher.maps.UpdateAllMaps();
        benchmark::DoNotOptimize(launcher.frmMain.cboMapName.ListCount());
    }
    state.counters["mods"] = launcher.frmMain.cboPatchName.ListCount();
    state.counters["maps"] = launcher.frmMain.cboMapName.ListCount();
}

// Reads offset and length from the header in host byte order, matching PutInt32 on little-endian
// machines, then takes each 64-byte entry's name up to its first zero byte.
void ReadDirectory(const fs::path& pak, std::vector<std::string>& out) {
    std::ifstream in(pak, std::ios::binary);
    char header[12];
    if (!in.read(header, 12)) return;
    std::int32_t offset, length;
    std::memcpy(&offset, header + 4, 4);
    std::memcpy(&length, header + 8, 4);
    std::string directory(static_cast<size_t>(length), '\0');
    in.seekg(offset);
    in.read(directory.data(), length);
    for (size_t at = 0; at + 64 <= directory.size(); at += 64)
        out.emplace_back(directory.data() + at);
}

void Baseline(benchmark::State& state) {
    Installation& install = Install();
    for (auto _ : state) {
        std::vector<std::string> names;
        // Lists the contents of every top-level folder, baseq2 and all 200 mods alike.
        for (const auto& entry : fs::directory_iterator(install.root)) {
            if (!entry.is_directory()) continue;
            for (const auto& inner : fs::directory_iterator(entry.path()))
                names.push_back(inner.path().filename().string());
        }
        // Then the maps folder and all ten PAK directories of the current mod and of baseq2.
        for (const char* dir : {kCurrentMod, "baseq2"}) {
            for (const auto& entry : fs::directory_iterator(install.root / dir / "maps"))
                names.push_back(entry.path().filename().string());
            for (int p = 0; p < kPaks; ++p)
                ReadDirectory(install.root / dir / ("pak" + std::to_string(p) + ".pak"), names);
        }
        benchmark::DoNotOptimize(names.size());
    }
}

// Adding n names to the self-sorting map box, then the "Sort Maps" re-sort: n log n, not n².
void MapBox(benchmark::State& state) {
    std::mt19937 random(11);
    std::vector<std::string> names;
    // state.range(0) random names such as "Map123456789".
    for (int64_t i = 0; i < state.range(0); ++i)
        names.push_back("Map" + std::to_string(random()));
    for (auto _ : state) {
        vel::ComboBox box("cboMapName", true);
        box.AddItems(names);
        vel::SortList(box, true);
        benchmark::DoNotOptimize(box.ListCount());
    }
    // With Complexity() below, the library fits the times over n to report the growth.
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(Listing)->Unit(benchmark::kMillisecond);
BENCHMARK(Baseline)->Unit(benchmark::kMillisecond);
// Sizes grow by 4 from 1,024 to 65,536: 1,024, 4,096, 16,384 and 65,536.
BENCHMARK(MapBox)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
