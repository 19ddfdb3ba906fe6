/*
 * Creates an executable shell script that records its working folder and arguments beside itself,
 * and polls for that record to appear.
 */
#include "support/fake_game.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace vel::test {

void WriteFakeGame(const std::string& path) {
    {
        std::ofstream out(path, std::ios::binary);
        out << "#!/bin/sh\n"
               "record=\"$0.record\"\n"
               "{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$record.tmp\"\n"
               "mv \"$record.tmp\" \"$record\"\n";
    }
    // owner_all gives the owner read, write and execute rights, so the script can be started
    // directly.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

std::optional<GameRecord> WaitForRecord(const std::string& programPath) {
    std::string record = programPath + ".record";
    // 100 tries, 50 ms apart, give up after about five seconds.
    for (int i = 0; i < 100; ++i) {
        std::ifstream in(record);
        if (in) {
            GameRecord r;
            std::getline(in, r.workingDir);
            for (std::string line; std::getline(in, line);)
                r.args.push_back(line);
            return r;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
}

} // namespace vel::test
