#pragma once
// A stand-in for the game: an executable script that records the folder it was started in and
// each argument on a line of its own, then exits.

#include <optional>
#include <string>
#include <vector>

namespace vel::test {

// Creates the program at `path`; it writes its record to `path` + ".record".
void WriteFakeGame(const std::string& path);

struct GameRecord {
    std::string workingDir;
    std::vector<std::string> args;
};

// Waits (up to a few seconds) for the record of a started fake game.
std::optional<GameRecord> WaitForRecord(const std::string& programPath);

} // namespace vel::test
