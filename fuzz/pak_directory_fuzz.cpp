// libFuzzer target: any bytes as a PAK archive. The reader must stay inside the bytes it was
// given and never crash, whatever the header claims.

#include "content/pak_directory.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> names;
    vel::ReadPakMapNames(
        static_cast<std::int64_t>(size),
        [&bytes](std::int64_t offset, std::int64_t count) -> std::optional<std::string> {
            if (offset < 0 || count < 0) __builtin_trap();
            auto size = static_cast<std::int64_t>(bytes.size());
            if (offset > size) __builtin_trap(); // asked past the end
            return bytes.substr(static_cast<size_t>(offset), static_cast<size_t>(count));
        },
        names);
    return 0;
}
