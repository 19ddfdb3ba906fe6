#pragma once
// The program that starts the game on Linux. The command line's first word names the game
// ("Quake2.exe"); what really runs is the player's "Game Program", a wrapper quake2.exe, a
// native engine in the Quake 2 folder or on PATH, or a Windows quake2.exe under wine.

#include "core/platform.h"

#include <string>
#include <vector>

namespace vel {

// The line's words as the game gets them; `quakeDir` is the folder's native absolute path,
// `searchPath` a PATH text.
GameStart FindGameProgram(const std::string& commandLine, const std::string& quakeDir,
                          const std::string& chosenProgram, const std::string& searchPath);

// Starts the program with exactly these argument bytes in the folder, without a shell and
// without waiting for it.
bool SpawnDetached(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& workingDir);

} // namespace vel
