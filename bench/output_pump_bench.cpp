// 64 MB of game output through the pump that keeps game-output.log to 1 MiB, against a plain
// `cat` copying it into a file through a pipe of the same size; both are started anew each
// time, as for a game.

#include "platform/posix/output_pump.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr size_t kOutputBytes = 64u << 20;

std::string OutputFile(const char* name) {
    return (std::filesystem::temp_directory_path() /
            (std::string("velmora-pump-bench-") + name + "-" + std::to_string(::getpid())))
        .string();
}

// Writes the output into `in` as a game would, in lines' worth of chunks, then closes it.
void Feed(int in) {
    std::string chunk;
    for (int i = 0; chunk.size() < 4096; ++i)
        chunk += "Sound: played misc/menu1.wav on channel " + std::to_string(i) + "\n";
    for (size_t done = 0; done < kOutputBytes; done += chunk.size())
        if (::write(in, chunk.data(), chunk.size()) < 0) break;
    ::close(in);
}

void PumpSubject(benchmark::State& state) {
    const std::string path = OutputFile("pump");
    for (auto _ : state) {
        int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        std::optional<vel::OutputPump> pump = vel::StartOutputPump(file, 1 << 20);
        ::close(file);
        if (!pump) return state.SkipWithError("the pump did not start");
        Feed(pump->gameOutput);
        ::waitpid(pump->pid, nullptr, 0);
    }
    std::filesystem::remove(path);
}

void PumpBaseline(benchmark::State& state) {
    const std::string path = OutputFile("cat");
    for (auto _ : state) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) return state.SkipWithError("no pipe");
        // The pipe the pump gets.
        (void)::fcntl(ends[1], F_SETPIPE_SZ, 1 << 20);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, path.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        char cat[] = "cat";
        char* argv[] = {cat, nullptr};
        pid_t pid = -1;
        int rc = ::posix_spawnp(&pid, "cat", &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[0]);
        if (rc != 0) {
            ::close(ends[1]);
            return state.SkipWithError("cat did not start");
        }
        Feed(ends[1]);
        ::waitpid(pid, nullptr, 0);
    }
    std::filesystem::remove(path);
}

} // namespace

BENCHMARK(PumpSubject)->Name("output-pump/subject")->Unit(benchmark::kMillisecond);
BENCHMARK(PumpBaseline)->Name("output-pump/baseline")->Unit(benchmark::kMillisecond);
