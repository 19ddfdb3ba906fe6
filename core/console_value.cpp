/*
 * Checks and cleans values before they become console text. The Unsafe functions name the first
 * offending byte for a refusal box, and the Kept functions drop those bytes instead. BareWord
 * quotes a cleaned value when the game would split or expand it.
 */
#include "core/console_value.h"

#include <algorithm>
#include <string_view>

namespace vel {

namespace {
bool IsControl(unsigned char c) {
    // Bytes 0x80 and above are not control characters here, so letters outside ASCII pass.
    return c < 0x20 || c == 0x7F;
}

// The value kept in its word, without any of `also`.
std::string KeptInWordWithout(const std::string& value, std::string_view also) {
    std::string kept = KeptInWord(value);
    kept.erase(std::remove_if(kept.begin(), kept.end(),
                              [also](char c) { return also.find(c) != std::string_view::npos; }),
               kept.end());
    return kept;
}
} // namespace

std::string UnsafeInValue(const std::string& value) {
    for (char ch : value) {
        auto c = static_cast<unsigned char>(ch);
        // The first offending byte decides the answer: "a\"b\n" reports "a double quote", not the
        // line break.
        if (c == '"') return "a double quote";
        if (c == '\r' || c == '\n') return "a line break";
        if (IsControl(c)) return "a control character";
    }
    return {};
}

std::string KeptInWord(const std::string& value) {
    std::string kept;
    kept.reserve(value.size());
    for (char ch : value)
        if (ch != '"' && !IsControl(static_cast<unsigned char>(ch))) kept += ch;
    return kept;
}

std::string UnsafeInStartCommand(const std::string& value) {
    std::string unsafe = UnsafeInValue(value);
    // The plus sign is named only when nothing else is unsafe, so "a\n+b" reports the line break.
    if (unsafe.empty() && value.find('+') != std::string::npos) return "a plus sign";
    return unsafe;
}

std::string KeptInStartCommand(const std::string& value) {
    return KeptInWordWithout(value, "+");
}

std::string ServerInfoRefusal(const std::string& what, const std::string& value) {
    constexpr size_t kLongest = 63;
    // Tests run in this order, so a 70-byte value holding ";" is refused for the semicolon. 63
    // bytes pass and 64 are refused.
    std::string unfit = value.find(';') != std::string::npos    ? "hold a semicolon"
                        : value.find('\\') != std::string::npos ? "hold a backslash"
                        : value.size() > kLongest               ? "be longer than 63 bytes"
                                                                : "";
    // An empty result means the value fits, and no box is shown.
    if (unfit.empty()) return {};
    return "The " + what + " cannot " + unfit +
           ":\r\nQuake 2 would not show it as the server's name.";
}

std::string KeptInServerInfo(const std::string& value) {
    return KeptInWordWithout(value, ";\\");
}

std::string WithoutLineBreaks(const std::string& value) {
    // Only CR and LF go here; tabs and other control bytes stay.
    std::string kept;
    kept.reserve(value.size());
    for (char ch : value)
        if (ch != '\r' && ch != '\n') kept += ch;
    return kept;
}

std::string BareWord(const std::string& value) {
    // The value is cleaned first, so no double quote is left to end the quotes added below.
    std::string kept = KeptInWord(value);
    // The game expands "$name" and drops what follows a leading "//" outside quotes, and reads
    // a byte outside ASCII (a letter such as "ä") as a blank there.
    bool plain = kept.find_first_of(" ;$") == std::string::npos &&
                 kept.find("//") == std::string::npos &&
                 std::none_of(kept.begin(), kept.end(),
                              [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    // "x" stays x, while "my server" becomes "\"my server\"".
    if (plain) return kept;
    return "\"" + kept + "\"";
}

} // namespace vel

namespace vel {

std::string UnsafeValueText(const std::string& what, const std::string& unsafe) {
    return "The " + what + " cannot hold " + unsafe +
           ":\r\nQuake 2 would read what follows it as commands of its own.";
}

} // namespace vel
