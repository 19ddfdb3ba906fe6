#pragma once
// The program that starts the game on Linux. The command line's first word names the game
// ("Quake2.exe"); what really runs is the player's "Game Program", a wrapper quake2.exe, a
// native engine in the Quake 2 folder or on PATH, or a Windows quake2.exe under wine.

#include "core/platform.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vel {

// The line's words as the game gets them; `quakeDir` is the folder's native absolute path,
// `searchPath` a PATH text.
GameStart FindGameProgram(const std::string& commandLine, const std::string& quakeDir,
                          const std::string& chosenProgram, const std::string& searchPath);
// The same without saying why the program was taken.
GameStart FindGameIn(const std::string& commandLine, const std::string& quakeDir,
                     const std::string& chosenProgram, const std::string& searchPath);

// Starts the program with exactly these argument bytes in the folder, without a shell and
// without waiting for it; `failure` gets why not. With `outputFile` its standard output and
// error go there (the file made anew, private to the player) through a pump of our own that
// keeps the file to `maxOutput` bytes, the newest, for as long as the game writes, also once
// the launcher has ended. With `watched`, a thread of its own is told how it ended when that
// was within `watchSeconds` with a failing status or by a signal (its last lines then read),
// or nothing once those seconds are over or it ended well.
bool SpawnDetached(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& workingDir, std::string* failure = nullptr,
                   const std::string& outputFile = {},
                   std::function<void(const GameEnd*)> watched = {}, double watchSeconds = 10,
                   std::int64_t maxOutput = std::int64_t{1} << 20);

// The last lines (at most `most`) of a text file, line ends removed.
std::vector<std::string> LastLines(const std::string& path, size_t most);

} // namespace vel
