#pragma once
// Writes PAK archives for tests: a header and a directory of 64-byte entries, no data.

#include <cstdint>
#include <string>
#include <vector>

namespace vel::test {

// The bytes of a PAK whose directory follows the header and lists `names`.
std::string PakBytes(const std::vector<std::string>& names);
// A header with the given directory offset and length, followed by `rest`.
std::string PakHeader(std::int32_t offset, std::int32_t length, const std::string& rest = {});
// One 64-byte directory entry; a name of 56 bytes or more is stored without a zero byte.
std::string PakEntry(const std::string& name);

} // namespace vel::test
