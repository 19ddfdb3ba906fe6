/*
 * Lists the map names stored in a PAK archive's directory without reading any file data. The
 * header gives the directory's place, the entry count is cut to what the source can hold, and the
 * entries are read in chunks and filtered by name. ScanPakFile supplies the reads from a file,
 * while ReadPakMapNames works on any ByteSource.
 */
#include "content/pak_directory.h"

#include "core/text.h"

#include <algorithm>
#include <cstring>

namespace vel {

namespace {
constexpr std::int64_t kEntrySize = 64;
constexpr std::int64_t kNameSize = 56;
// Entries read at a time: the directory is read in pieces of at most 256 KB.
constexpr std::int64_t kEntriesPerRead = 4096;

std::int32_t Int32At(const std::string& bytes, size_t at) {
    std::uint32_t v = 0;
    // Bytes are read little-endian, so 10 00 00 00 gives 16. The memcpy keeps the bit pattern, so
    // FF FF FF FF gives -1, which the range check refuses.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    std::int32_t s;
    std::memcpy(&s, &v, sizeof s);
    return s;
}

void AddIfMap(const char* entry, std::int64_t available, std::vector<std::string>& names) {
    std::int64_t limit = std::min(available, kNameSize);
    const void* zero = std::memchr(entry, 0, static_cast<size_t>(limit));
    // A name with no zero byte runs to 56 bytes, or to the end of a short read.
    size_t length = zero ? static_cast<size_t>(static_cast<const char*>(zero) - entry)
                         : static_cast<size_t>(limit);
    std::string_view name(entry, length);
    // Most entries are not maps: their first letter settles it without the full match.
    if (length == 0 || (entry[0] | 0x20) != 'm' || !MatchesIgnoringCase(name, "maps*.bsp*")) return;
    // Five characters skip "maps" and its separator, then any spaces are skipped: "maps/base1.bsp"
    // gives "base1.bsp".
    size_t start = 5;
    while (start < name.size() && name[start] == ' ')
        ++start;
    names.emplace_back(start < name.size() ? name.substr(start) : std::string_view());
}
} // namespace

bool ReadPakMapNames(std::int64_t sourceSize, const ByteSource& read,
                     std::vector<std::string>& names) {
    std::optional<std::string> header = read(0, 12);
    if (!header || header->size() < 12) return false;
    std::int64_t offset = Int32At(*header, 4);
    std::int64_t length = Int32At(*header, 8);
    if (offset < 0 || length < 0 || offset > sourceSize) return false;
    std::int64_t count = length / kEntrySize;
    // Entries past the end of the source would read as empty names: they add nothing.
    std::int64_t present = (sourceSize - offset + kEntrySize - 1) / kEntrySize;
    count = std::min(count, present);
    for (std::int64_t first = 0; first < count; first += kEntriesPerRead) {
        std::int64_t n = std::min(kEntriesPerRead, count - first);
        std::optional<std::string> bytes = read(offset + first * kEntrySize, n * kEntrySize);
        if (!bytes) return false;
        auto got = static_cast<std::int64_t>(bytes->size());
        for (std::int64_t i = 0; i < n && i * kEntrySize < got; ++i)
            AddIfMap(bytes->data() + i * kEntrySize, got - i * kEntrySize, names);
        // A short read means the source has ended, so later chunks would lie past it.
        if (got < n * kEntrySize) break;
    }
    return true;
}

bool ScanPakFile(FileSystem& files, const std::string& path, std::vector<std::string>& names) {
    std::optional<std::int64_t> size = files.FileSize(path);
    if (!size) return false;
    std::string full = files.NativePath(path);
    return ReadPakMapNames(
        *size,
        [&files, &full](std::int64_t offset, std::int64_t count) {
            return files.ReadBytes(full, offset, count);
        },
        names);
}

} // namespace vel
