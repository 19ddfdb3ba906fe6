#include "platform/command_split.h"

namespace vel {

std::vector<std::string> SplitCommandLine(const std::string& line) {
    std::vector<std::string> words;
    std::string cur;
    bool quoted = false, inWord = false;
    for (char c : line) {
        if (c == '"') quoted = !quoted;
        // A tab parts words as a blank does, as on Windows.
        if ((c == ' ' || c == '\t') && !quoted) {
            if (inWord) words.push_back(cur);
            cur.clear();
            inWord = false;
            continue;
        }
        cur += c;
        inWord = true;
    }
    if (inWord) words.push_back(cur);
    return words;
}

} // namespace vel
