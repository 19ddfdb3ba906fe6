#pragma once
// The program's own command line, read once into its switches and loose words, in the order
// they stand. A switch is a word beginning with "/": a key with a value ("/map:q2dm1",
// "/map: q2dm1", "/map:"a b"") or a flag ("/debug"); flags may be written together
// ("/debug/end"). A value runs to the next blank, or lies between double quotes, where a doubled
// quote stands for one; whatever a value holds, switch words included, belongs to it. Keys are
// found in any letter case.

#include <string>
#include <string_view>
#include <vector>

namespace vel {

struct SwitchWord {
    // "/map:" for a key, "/debug" for a flag, its letters lower-cased; empty for a loose word ("10"
    // after
    // "/go:wait").
    std::string key;
    // As given, letter case kept: a quoted value without its quotes and the blanks at its ends;
    // a loose word's text.
    std::string value;
    bool quoted = false;
    // False when the value holds a double quote that its quoting does not explain: an unclosed
    // quote (the value is then its first word, quote included), text right after the closing
    // quote, or a quote inside an unquoted value.
    bool whole = true;
    // Where the word began in the line, in bytes.
    size_t at = 0;

    bool operator==(const SwitchWord&) const = default;
};

class ProgramSwitches {
  public:
    explicit ProgramSwitches(std::string_view line);

    const std::vector<SwitchWord>& Words() const { return words_; }
    // A key ("/map:") or a key with the start of its value ("/go:now") when a switch has it; a
    // flag when a switch begins with it ("/debugging" gives "/debug").
    bool Given(std::string_view sw) const;
    // The first switch with this key, or nothing.
    const SwitchWord* Find(std::string_view key) const;
    // The loose words that follow the word at `index`, up to the next switch.
    std::vector<std::string> WordsAfter(size_t index) const;
    // "/go:" followed by `word`: it stands, letter case aside, in the value of a "/go:" or in the
    // loose words after it ("/go:ask now").
    bool GoSays(std::string_view word) const;
    // A "/go:" value begins with `word`, letter case aside.
    bool GoBegins(std::string_view word) const;

  private:
    std::vector<SwitchWord> words_;
};

} // namespace vel
