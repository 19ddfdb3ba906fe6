// libFuzzer target: names as bytes and their shown text. A shown text is UTF-8 and shows as
// itself; a name left as shown keeps its bytes; whatever the player types shows as typed.

#include "core/name_text.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    size_t cut = bytes.find('\0');
    const std::string before = bytes.substr(0, cut);
    const std::string typed = cut == std::string::npos ? std::string() : bytes.substr(cut + 1);

    const std::string shown = vel::ShownText(before);
    if (vel::ShownText(shown) != shown) __builtin_trap();
    if (vel::EditedBytes(shown, before) != before) __builtin_trap();
    const std::string edited = vel::ShownText(typed);
    if (vel::ShownText(vel::EditedBytes(edited, before)) != edited) __builtin_trap();
    return 0;
}
