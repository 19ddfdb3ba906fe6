/*
 * Splits a launcher command line into switch words and loose words, then answers questions about
 * them. The constructor walks the line once and fills words_ in line order. Given, Find, GoSays
 * and GoBegins each scan that list, so Find returns a repeated switch at its first place. Keys are
 * stored with ASCII letters lower-cased and any ':' kept, while values keep their case.
 */
#include "core/program_switches.h"

#include "core/text.h"

namespace vel {

namespace {
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Keys are ASCII words; other bytes stay as they are, so a key reads the same when written
// back.
std::string KeyText(std::string_view text) {
    std::string key(text);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

// Only a space ends a word, so a tab stays inside one.
size_t WordEnd(std::string_view line, size_t from) {
    size_t end = line.find(' ', from);
    return end == std::string_view::npos ? line.size() : end;
}

// The value or loose word starting at `at`; returns where it ends.
size_t ReadValue(std::string_view line, size_t at, SwitchWord& word) {
    // At the line's end nothing is read, and `at` comes back unchanged.
    if (at >= line.size()) return at;
    if (line[at] != '"') {
        size_t end = WordEnd(line, at);
        word.value = std::string(line.substr(at, end - at));
        word.whole = word.value.find('"') == std::string::npos;
        return end;
    }
    std::string text;
    // Inside quotes a doubled quote stands for one, so "a ""b""" reads as a "b".
    for (size_t i = at + 1; i < line.size(); ++i) {
        if (line[i] != '"') {
            text += line[i];
        } else if (i + 1 < line.size() && line[i + 1] == '"') {
            text += '"';
            ++i;
        } else {
            word.quoted = true;
            size_t end = WordEnd(line, i + 1);
            word.value = Trim(text);
            if (end == i + 1) return end;
            // Text right after the closing quote: kept for showing, never taken as a name.
            word.value += '"' + std::string(line.substr(i + 1, end - i - 1));
            word.whole = false;
            return end;
        }
    }
    // Never closed: the first word, its quote included, as any other value.
    size_t end = WordEnd(line, at);
    word.value = std::string(line.substr(at, end - at));
    word.whole = false;
    return end;
}
} // namespace

// Spaces between words are skipped, so runs of them make no empty words.
ProgramSwitches::ProgramSwitches(std::string_view line) {
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        if (line[i] != '/') {
            SwitchWord loose;
            loose.at = i;
            i = ReadValue(line, i, loose);
            words_.push_back(std::move(loose));
            continue;
        }
        // One switch, or several written together; a key's value ends the word.
        while (i < line.size() && line[i] == '/') {
            SwitchWord sw;
            sw.at = i;
            size_t name = i + 1;
            while (name < line.size() && IsLetter(line[name]))
                ++name;
            // Only letters followed by a colon make a key with a value. "/Go:base1" gives key
            // "/go:" and value "base1", and "/go: base1" gives the same.
            if (name > i + 1 && name < line.size() && line[name] == ':') {
                sw.key = KeyText(line.substr(i, name + 1 - i));
                size_t value = name + 1;
                // A key ending its word takes the next word as its value.
                if (value < line.size() && line[value] == ' ')
                    value = line.find_first_not_of(' ', value);
                i = ReadValue(line, value == std::string_view::npos ? line.size() : value, sw);
                words_.push_back(std::move(sw));
                break;
            }
            size_t end = line.find_first_of("/ ", i + 1);
            if (end == std::string_view::npos) end = line.size();
            sw.key = KeyText(line.substr(i, end - i));
            words_.push_back(std::move(sw));
            i = end;
        }
    }
}

// With a colon, the key must match exactly and the value must begin with the rest, compared
// through Lower on both. Given("/GO:base") matches "/go:" with "Base1". Without a colon, any key
// beginning with the text matches, so "/de" finds "/debug".
bool ProgramSwitches::Given(std::string_view sw) const {
    std::string want = KeyText(sw);
    size_t colon = want.find(':');
    std::string_view key =
        std::string_view(want).substr(0, colon == std::string::npos ? want.size() : colon + 1);
    std::string_view start =
        colon == std::string::npos ? std::string_view() : std::string_view(want).substr(colon + 1);
    for (const SwitchWord& w : words_) {
        if (w.key.empty()) continue;
        if (colon == std::string::npos ? std::string_view(w.key).starts_with(key)
                                       : w.key == key && Lower(w.value).starts_with(Lower(start)))
            return true;
    }
    return false;
}

// The key needs its colon to find a switch that takes a value.
const SwitchWord* ProgramSwitches::Find(std::string_view key) const {
    std::string want = KeyText(key);
    for (const SwitchWord& w : words_)
        if (!w.key.empty() && w.key == want) return &w;
    return nullptr;
}

// Collects the loose words after a switch, up to the next switch. For "/go: my map /x", it gives
// "map" after the /go: word.
std::vector<std::string> ProgramSwitches::WordsAfter(size_t index) const {
    std::vector<std::string> after;
    for (size_t i = index + 1; i < words_.size() && words_[i].key.empty(); ++i)
        after.push_back(words_[i].value);
    return after;
}

// The word may appear anywhere in any /go: value or in the loose words after it, so "map" is found
// in "/go: my map".
bool ProgramSwitches::GoSays(std::string_view word) const {
    std::string want = Lower(word);
    for (size_t i = 0; i < words_.size(); ++i) {
        if (words_[i].key != "/go:") continue;
        if (Lower(words_[i].value).find(want) != std::string::npos) return true;
        for (const std::string& after : WordsAfter(i))
            if (Lower(after).find(want) != std::string::npos) return true;
    }
    return false;
}

// Only the start of the /go: value counts here, and loose words after it are not read.
bool ProgramSwitches::GoBegins(std::string_view word) const {
    std::string want = Lower(word);
    for (const SwitchWord& w : words_)
        if (w.key == "/go:" && Lower(w.value).starts_with(want)) return true;
    return false;
}

} // namespace vel
