// libFuzzer target: any bytes as the start of a demo file. The map name must come from inside
// the first block, and nothing may crash, whatever the bytes hold.

#include "content/demo_map_name.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string map = vel::DemoMapNameFromHeader(bytes);
    if (map.empty()) return 0;
    if (size < 4) __builtin_trap();
    std::uint32_t length = data[0] | data[1] << 8 | data[2] << 16 | std::uint32_t{data[3]} << 24;
    if (length > static_cast<std::uint32_t>(vel::kDemoHeaderBytes) || size < 4 + length)
        __builtin_trap();
    // The name is a zero-free run of the block itself.
    std::string_view block = bytes.substr(4, length);
    if (map.find('\0') != std::string::npos || block.find(map) == std::string_view::npos)
        __builtin_trap();
    return 0;
}
