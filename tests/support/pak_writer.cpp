/*
 * Builds PAK bytes from a 12-byte header and 64-byte directory entries, with integers written
 * little-endian.
 */
#include "support/pak_writer.h"

namespace vel::test {

namespace {
void PutInt32(std::string& out, std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((u >> (8 * i)) & 0xff);
}
} // namespace

std::string PakEntry(const std::string& name) {
    std::string entry = name.substr(0, 56);
    entry.resize(56, '\0');
    // Every entry claims offset 12 and length 0 for its file data.
    PutInt32(entry, 12);
    PutInt32(entry, 0);
    return entry;
}

std::string PakHeader(std::int32_t offset, std::int32_t length, const std::string& rest) {
    std::string out = "PACK";
    PutInt32(out, offset);
    PutInt32(out, length);
    return out + rest;
}

std::string PakBytes(const std::vector<std::string>& names) {
    std::string directory;
    for (const auto& n : names)
        directory += PakEntry(n);
    // Two names give a 128-byte directory, so the header reads offset 12, length 128.
    return PakHeader(12, static_cast<std::int32_t>(directory.size()), directory);
}

} // namespace vel::test
