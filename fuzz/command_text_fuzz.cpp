// libFuzzer target: Linux arguments joined into the launcher's command text, and any text split
// into the game's arguments. Splitting must not crash and must keep every byte but blanks and
// tabs in order; plain words (no blanks, quotes, switches or paths) come back as they went in.

#include "platform/command_split.h"
#include "platform/command_text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args(1);
    for (char c : bytes) {
        if (c == '\0')
            args.emplace_back();
        else
            args.back() += c;
    }
    const std::string text = vel::CommandTextFromArguments(args, "/home/fuzz");
    (void)vel::SplitCommandLine(text);

    const std::vector<std::string> words = vel::SplitCommandLine(bytes);
    std::string joined, kept;
    for (const auto& w : words) {
        if (w.empty()) __builtin_trap();
        for (char c : w)
            if (c != ' ' && c != '\t') joined += c;
    }
    for (char c : bytes)
        if (c != ' ' && c != '\t') kept += c;
    if (joined != kept) __builtin_trap();

    std::vector<std::string> plain;
    for (const auto& a : args) {
        if (a.empty() || a.find_first_of(" \t\"/\\~") != std::string::npos) continue;
        plain.push_back(a);
    }
    if (!plain.empty() &&
        vel::SplitCommandLine(vel::CommandTextFromArguments(plain, "/home/fuzz")) != plain)
        __builtin_trap();
    return 0;
}
