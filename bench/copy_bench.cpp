// Copying a 64 MB map into baseq2/maps, whole or not at all (a private temporary file, flushed
// and renamed into place), against a bare read/write copy that is flushed the same way.

#include "platform/posix/posix_file_system.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// 64 shifted left by 20 bits: 64 MiB.
constexpr size_t kMapBytes = 64u << 20;

struct MapToCopy {
    fs::path root;
    MapToCopy() {
        root = fs::temp_directory_path() / ("velmora-copy-bench-" + std::to_string(::getpid()));
        fs::create_directories(root / "baseq2/maps");
        std::ofstream out(root / "big.bsp", std::ios::binary);
        // 1 MiB of 'b' written 64 times gives exactly kMapBytes.
        std::string chunk(1 << 20, 'b');
        for (size_t done = 0; done < kMapBytes; done += chunk.size())
            out << chunk;
    }
    ~MapToCopy() { fs::remove_all(root); }
};

MapToCopy& Map() {
    static MapToCopy map;
    return map;
}

void CopySubject(benchmark::State& state) {
    // Start folder and home are both the temporary root, so the relative paths below resolve
    // inside it.
    vel::PosixFileSystem files(Map().root.string(), Map().root.string());
    for (auto _ : state)
        if (!files.Copy("big.bsp", "baseq2\\maps\\big.bsp")) state.SkipWithError("copy failed");
}

void CopyBaseline(benchmark::State& state) {
    const std::string from = (Map().root / "big.bsp").string();
    const std::string to = (Map().root / "baseq2/maps/plain.bsp").string();
    // Static keeps the 64 KiB buffer off the stack and reused across iterations.
    static char buffer[65536];
    for (auto _ : state) {
        int in = ::open(from.c_str(), O_RDONLY);
        int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Reads 64 KiB at a time until end of file or an error, then fsync so the baseline pays
        // for reaching the disk as the subject's flush does.
        for (ssize_t n; (n = ::read(in, buffer, sizeof buffer)) > 0;)
            benchmark::DoNotOptimize(::write(out, buffer, static_cast<size_t>(n)));
        ::fsync(out);
        ::close(out);
        ::close(in);
    }
}

} // namespace

BENCHMARK(CopySubject)->Name("copy-map/subject")->Unit(benchmark::kMillisecond);
BENCHMARK(CopyBaseline)->Name("copy-map/baseline")->Unit(benchmark::kMillisecond);
