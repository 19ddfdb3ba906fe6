// libFuzzer target: any bytes as the game's output file. The reader of its last lines must never
// crash, and gives at most the lines asked for, none holding a line feed, the last one not empty.

#include "platform/posix/game_program.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/game_output_fuzz." + std::to_string(::getpid());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::vector<std::string> lines = vel::LastLines(path, 15);
    if (lines.size() > 15) __builtin_trap();
    for (const auto& l : lines)
        if (l.find('\n') != std::string::npos) __builtin_trap();
    if (!lines.empty() && lines.back().empty()) __builtin_trap();
    return 0;
}
