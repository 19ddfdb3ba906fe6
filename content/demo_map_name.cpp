#include "content/demo_map_name.h"

namespace vel {

std::string DemoMapNameFromHeader(std::string_view header) {
    if (header.size() < static_cast<size_t>(kDemoHeaderBytes)) return {};
    header = header.substr(0, kDemoHeaderBytes);
    size_t one = header.find('\x01');
    size_t start = one == std::string_view::npos ? 1 : one + 2;
    if (start > header.size()) return {};
    std::string_view rest = header.substr(start);
    size_t cr = rest.find('\r');
    if (cr == std::string_view::npos) return {};
    return std::string(rest.substr(0, cr));
}

std::string DemoMapName(FileSystem& files, const std::string& DemoFile) {
    std::optional<std::string> header = files.ReadBytes(DemoFile, 0, kDemoHeaderBytes);
    return header ? DemoMapNameFromHeader(*header) : std::string();
}

} // namespace vel
