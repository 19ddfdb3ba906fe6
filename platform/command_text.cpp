#include "platform/command_text.h"

#include "core/text.h"

#include <cctype>

namespace vel {

namespace {
bool IsLetters(const std::string& s, size_t from, size_t to) {
    if (from >= to) return false;
    for (size_t i = from; i < to; ++i)
        if (!std::isalpha(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

std::string Backslashed(std::string path) {
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

std::string QuotedIfBlank(const std::string& s) {
    return s.find(' ') == std::string::npos ? s : "\"" + s + "\"";
}
} // namespace

std::string CommandTextFromArguments(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& arg : args) {
        std::string word;
        size_t colon = arg.find(':');
        if (!arg.empty() && arg[0] == '/' && colon != std::string::npos &&
            IsLetters(arg, 1, colon)) {
            // A switch with a value: "/key:" then the value.
            std::string key = arg.substr(0, colon + 1);
            std::string value = arg.substr(colon + 1);
            std::string lowerKey = Lower(key);
            if (!value.empty() && value[0] == '/' &&
                (lowerKey == "/path:" || lowerKey == "/use:" || lowerKey == "/map:"))
                value = Backslashed(value);
            word = key + QuotedIfBlank(value);
        } else if (!arg.empty() && arg[0] == '/' && IsLetters(arg, 1, arg.size())) {
            word = arg; // a flag such as "/debug"
        } else if (!arg.empty() && arg[0] == '/') {
            word = QuotedIfBlank(Backslashed(arg)); // a path of its own
        } else {
            word = QuotedIfBlank(arg);
        }
        text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

} // namespace vel
