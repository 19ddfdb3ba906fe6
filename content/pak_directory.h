#pragma once
// The directory of a Quake 2 PAK archive: a 12-byte header ("PACK", directory offset,
// directory length, signed 32-bit little-endian) and 64-byte entries whose first 56 bytes
// hold the stored name up to its first zero byte. The stored data is never read.

#include "core/platform.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vel {

// Reads up to `count` bytes at `offset`; fewer at the end of the source, nothing on failure.
using ByteSource =
    std::function<std::optional<std::string>(std::int64_t offset, std::int64_t count)>;

// Appends the raw map names of the directory ("maps/base1.bsp" gives "base1.bsp") to `names`.
// False when the header cannot be read or points outside the source; the names found so far
// stay. Reads no more than the source holds, however large a length the header claims.
bool ReadPakMapNames(std::int64_t sourceSize, const ByteSource& read,
                     std::vector<std::string>& names);

// The same for the file at `path`; false when it is no ordinary file or cannot be read.
bool ScanPakFile(FileSystem& files, const std::string& path, std::vector<std::string>& names);

} // namespace vel
