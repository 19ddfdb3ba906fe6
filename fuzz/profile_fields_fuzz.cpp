// libFuzzer target: any bytes as a profile. Splitting it into fields must end, stay inside
// the text and never crash, however its quotes and separators fall.

#include "configs/profile_file.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t total = 0;
    for (const std::string& field : vel::SplitProfileFields(text))
        total += field.size();
    if (total > text.size()) __builtin_trap(); // a field holds bytes the text does not
    return 0;
}
