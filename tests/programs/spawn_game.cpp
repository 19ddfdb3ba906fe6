// Starts a game with its output kept as the launcher keeps it, and ends at once, as a launcher
// closing on run does.
// Usage: velmora_spawn_game <output file> <most bytes> <file size limit or 0> <program> [args]

#include "platform/posix/game_program.h"
#include "platform/posix/output_pump.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    if (std::optional<int> pumped = vel::RunOutputPumpIfAsked(argc, argv)) return *pumped;
    if (argc < 5) return 2;
    // A limit on file sizes stands for a full disk, met by the pump and never by the game.
    if (long long limit = std::atoll(argv[3]); limit > 0) {
        struct rlimit size {
            static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)
        };
        if (::setrlimit(RLIMIT_FSIZE, &size) != 0) return 2;
    }
    std::vector<std::string> arguments(argv + 5, argv + argc);
    char folder[4096];
    if (!::getcwd(folder, sizeof folder)) return 2;
    std::string failure;
    if (!vel::SpawnDetached(argv[4], arguments, folder, &failure, argv[1], {}, 10,
                            std::atoll(argv[2]))) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        return 1;
    }
    return 0;
}
