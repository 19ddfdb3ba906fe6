#pragma once
// The map a recorded demo was made on, read from the demo file's first bytes.

#include "core/platform.h"

#include <string>
#include <string_view>

namespace vel {

// How much of a demo the map name is read from; shorter files have none.
inline constexpr int kDemoHeaderBytes = 128;

// From a demo's first bytes: the run that starts two bytes after the first byte of value 1
// and ends before the next carriage return; "" when the header is short or the run is not
// there whole.
std::string DemoMapNameFromHeader(std::string_view header);

// Reads at most the header of the file, whatever its size; "" on any failure.
std::string DemoMapName(FileSystem& files, const std::string& DemoFile);

} // namespace vel
