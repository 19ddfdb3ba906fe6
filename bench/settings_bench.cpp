// Loading a large settings file into the store, against reading the same file line by line.

#include "platform/posix/settings_file.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// About 2 MB: 200 sections of 1000 keys, in the shapes the launcher writes.
struct LargeSettings {
    // The file is written only once, on the first call to SettingsPath, so writing it is never
    // counted in the timed loops. Each key line begins with a blank and the key's number, so the
    // loaded data holds keys such as " 7Host".
    LargeSettings() {
        std::ofstream out(path, std::ios::binary);
        out << "; Velmora settings\n";
        for (int s = 0; s < 200; ++s) {
            out << "[Velmora - Marrow Edition\\Section " << s << "]\n";
            for (int k = 0; k < 1000; ++k)
                out << ' ' << k << "Host=server number " << k << ".example.net:27910\n";
        }
    }
    ~LargeSettings() { std::filesystem::remove(path); }
    // The process id in the name keeps runs that overlap from sharing one file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("velmora-bench-settings-" + std::to_string(::getpid())))
                                 .string();
};

const std::string& SettingsPath() {
    // As a function-local static, the file is created on first use and removed by the destructor
    // when the program exits.
    static const LargeSettings file;
    return file.path;
}

void SettingsLoadSubject(benchmark::State& state) {
    const std::string& path = SettingsPath();
    for (auto _ : state) {
        // A new store is built on every pass, so each timing covers a full load of the file.
        vel::SettingsFile file(path);
        // DoNotOptimize keeps the lookup's result, so the load and the lookup cannot be optimised
        // away.
        benchmark::DoNotOptimize(file.Get("Velmora - Marrow Edition", "Section 7", " 7Host", ""));
    }
}

void SettingsLoadBaseline(benchmark::State& state) {
    const std::string& path = SettingsPath();
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::string line;
        size_t lines = 0;
        // The baseline only counts lines: the cost of reading and splitting the same bytes, with
        // no store behind it.
        while (std::getline(in, line))
            ++lines;
        benchmark::DoNotOptimize(lines);
    }
}

} // namespace

BENCHMARK(SettingsLoadSubject)->Name("settings-load/subject")->Unit(benchmark::kMillisecond);
BENCHMARK(SettingsLoadBaseline)->Name("settings-load/baseline")->Unit(benchmark::kMillisecond);
