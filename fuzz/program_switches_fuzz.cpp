// libFuzzer target: any text read as the program's own command line. Reading must not crash,
// every word must stand where it says, and a line written back from what was read (each value
// quoted where it needs to be) must read as the same switches and values.

#include "core/program_switches.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {
std::string Quoted(const std::string& value) {
    std::string out = "\"";
    for (char c : value)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

bool NeedsQuotes(const std::string& value, bool loose) {
    return value.empty() || value.find_first_of(" \"") != std::string::npos ||
           (loose && value[0] == '/');
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// "/" and letters before the colon: a key that takes a value; any other switch is a flag.
bool TakesValue(const std::string& key) {
    if (key.size() < 3 || key[0] != '/' || key.back() != ':') return false;
    for (size_t i = 1; i + 1 < key.size(); ++i)
        if (key[i] < 'a' || key[i] > 'z') return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    const vel::ProgramSwitches read(line);

    std::string written;
    bool whole = true;
    size_t last = 0;
    for (size_t i = 0; i < read.Words().size(); ++i) {
        const vel::SwitchWord& w = read.Words()[i];
        if (w.at >= line.size() || (i > 0 && w.at <= last)) __builtin_trap();
        last = w.at;
        // A switch's key is the text where it stood, its letters lower-cased.
        for (size_t k = 0; k < w.key.size(); ++k)
            if (w.at + k >= line.size() || LowerAscii(line[w.at + k]) != w.key[k]) __builtin_trap();
        if (!w.key.empty() && (w.key[0] != '/' || (!TakesValue(w.key) && !w.value.empty())))
            __builtin_trap();
        whole = whole && w.whole;
        if (!written.empty()) written += ' ';
        if (w.key.empty())
            written += NeedsQuotes(w.value, true) ? Quoted(w.value) : w.value;
        else if (TakesValue(w.key))
            written += w.key + (NeedsQuotes(w.value, false) ? Quoted(w.value) : w.value);
        else
            written += w.key;
    }
    if (!whole) return 0;
    const vel::ProgramSwitches again(written);
    if (again.Words().size() != read.Words().size()) __builtin_trap();
    for (size_t i = 0; i < read.Words().size(); ++i)
        if (again.Words()[i].key != read.Words()[i].key ||
            again.Words()[i].value != read.Words()[i].value)
            __builtin_trap();
    return 0;
}
