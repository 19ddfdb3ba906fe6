#include "content/demo_map_name.h"

#include <cstdint>
#include <optional>

namespace vel {

namespace {
constexpr int kServerData = 12;
constexpr int kConfigString = 13;
constexpr std::int32_t kProtocol = 34;
constexpr int kMapModel = 33; // the first model: the map's own file

// Reads the message fields in the order the game writes them; any read past the end fails.
class NetMessage {
  public:
    explicit NetMessage(std::string_view bytes) : bytes_(bytes) {}
    std::optional<int> Byte() {
        if (at_ >= bytes_.size()) return std::nullopt;
        return static_cast<unsigned char>(bytes_[at_++]);
    }
    std::optional<std::int32_t> Little(int size) {
        if (bytes_.size() - at_ < static_cast<size_t>(size)) return std::nullopt;
        std::uint32_t value = 0;
        for (int i = 0; i < size; ++i)
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[at_ + i]))
                     << (8 * i);
        at_ += static_cast<size_t>(size);
        // Shorts are signed as the game reads them.
        if (size == 2) return static_cast<std::int16_t>(value);
        return static_cast<std::int32_t>(value);
    }
    // Up to a zero byte, which must be there.
    std::optional<std::string_view> String() {
        size_t end = bytes_.find('\0', at_);
        if (end == std::string_view::npos) return std::nullopt;
        std::string_view s = bytes_.substr(at_, end - at_);
        at_ = end + 1;
        return s;
    }
    bool AtEnd() const { return at_ >= bytes_.size(); }

  private:
    std::string_view bytes_;
    size_t at_ = 0;
};

// "maps/<name>.bsp" gives <name>; anything else is no map file.
std::optional<std::string> MapOfModel(std::string_view model) {
    constexpr std::string_view prefix = "maps/", suffix = ".bsp";
    if (model.size() <= prefix.size() + suffix.size() || model.substr(0, prefix.size()) != prefix ||
        model.substr(model.size() - suffix.size()) != suffix)
        return std::nullopt;
    return std::string(model.substr(prefix.size(), model.size() - prefix.size() - suffix.size()));
}
} // namespace

std::string DemoMapNameFromHeader(std::string_view header) {
    NetMessage file(header);
    std::optional<std::int32_t> length = file.Little(4);
    if (!length || *length <= 0 || *length > kDemoHeaderBytes - 4 ||
        header.size() < 4 + static_cast<size_t>(*length))
        return {};
    NetMessage block(header.substr(4, static_cast<size_t>(*length)));
    if (block.Byte() != kServerData || block.Little(4) != kProtocol) return {};
    std::optional<std::string_view> level;
    if (!block.Little(4) || !block.Byte() || !block.String() || !block.Little(2) ||
        !(level = block.String()))
        return {};
    // Config strings come in index order; the map's file is among the first.
    while (!block.AtEnd() && block.Byte() == kConfigString) {
        std::optional<std::int32_t> index = block.Little(2);
        std::optional<std::string_view> text = block.String();
        if (!index || !text) return {};
        if (*index == kMapModel) return MapOfModel(*text).value_or(std::string(*level));
        if (*index > kMapModel) break;
    }
    return std::string(*level);
}

std::string DemoMapName(FileSystem& files, const std::string& DemoFile) {
    std::optional<std::string> start = files.ReadBytes(DemoFile, 0, 4);
    if (!start) return {};
    std::int32_t length = NetMessage(*start).Little(4).value_or(0);
    if (length <= 0 || length > kDemoHeaderBytes - 4) return {};
    std::optional<std::string> block = files.ReadBytes(DemoFile, 0, 4 + length);
    return block ? DemoMapNameFromHeader(*block) : std::string();
}

} // namespace vel
