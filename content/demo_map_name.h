#pragma once
// The map a recorded demo was made on, read from the demo's first block as the game's network
// protocol 34 lays it out: the server-data message, then the config strings up to the one
// naming the map's file.

#include "core/platform.h"

#include <string>
#include <string_view>

namespace vel {

// The most of a demo ever read: the block length and the first block.
inline constexpr int kDemoHeaderBytes = 64 * 1024;

// From a demo's first bytes: `<name>` of the config string "maps/<name>.bsp" (index 33), or
// the level name when that string is missing; "" for a file that is damaged, cut short or of
// another protocol.
std::string DemoMapNameFromHeader(std::string_view header);

// Reads at most the first block of the file, whatever its size; "" on any failure.
std::string DemoMapName(FileSystem& files, const std::string& DemoFile);

} // namespace vel
