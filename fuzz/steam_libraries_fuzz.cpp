// libFuzzer target: any bytes as Steam's libraryfolders.vdf. The reader must never crash, and
// what it gives must be usable folders: absolute, each once, and a bounded number of them.

#include "platform/posix/steam_libraries.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> folders = vel::SteamLibraryFolders(text);
    if (folders.size() > 64) __builtin_trap();
    for (size_t i = 0; i < folders.size(); ++i) {
        if (folders[i].empty() || folders[i][0] != '/') __builtin_trap();
        if (std::find(folders.begin() + static_cast<std::ptrdiff_t>(i) + 1, folders.end(),
                      folders[i]) != folders.end())
            __builtin_trap();
    }
    return 0;
}
