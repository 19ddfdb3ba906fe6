// libFuzzer target: any bytes as the start of a demo file. The map name must come from inside
// the first 128 bytes, and nothing may crash, whatever the bytes hold.

#include "content/demo_map_name.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string map = vel::DemoMapNameFromHeader(bytes);
    if (size < static_cast<std::size_t>(vel::kDemoHeaderBytes) && !map.empty()) __builtin_trap();
    // The name is a run of the header itself, ending before a carriage return.
    std::string_view header = bytes.substr(0, vel::kDemoHeaderBytes);
    if (map.size() > header.size() || map.find('\r') != std::string::npos) __builtin_trap();
    if (!map.empty() && header.find(map) == std::string_view::npos) __builtin_trap();
    return 0;
}
