#pragma once
// Text and number helpers with the launcher's own rules: case-insensitive comparison by
// lower-casing, the "*?#[...]" pattern match, and the way numbers are read and written.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vel {

std::string Lower(std::string_view s);
bool EqualIgnoringCase(std::string_view a, std::string_view b);
// Order by lower-cased character codes.
bool LessIgnoringCase(const std::string& a, const std::string& b);

// Stable order by lower-cased character codes, each text lowered once rather than on every
// comparison; `keyOf` gives the text of an element.
template <class T, class KeyOf>
void StableSortIgnoringCase(std::vector<T>& items, KeyOf keyOf, bool ascending = true) {
    std::vector<std::string> keys;
    keys.reserve(items.size());
    for (const T& item : items)
        keys.push_back(Lower(keyOf(item)));
    // Positions are sorted, not the texts: moving a number is cheaper than moving a text.
    std::vector<size_t> order(items.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    auto less = [&keys, ascending](size_t a, size_t b) {
        return ascending ? keys[a] < keys[b] : keys[b] < keys[a];
    };
    if (std::is_sorted(order.begin(), order.end(), less)) return;
    std::stable_sort(order.begin(), order.end(), less);
    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (size_t i : order)
        sorted.push_back(std::move(items[i]));
    items = std::move(sorted);
}

// Blanks only, as the launcher trims: tabs and line ends stay.
std::string Trim(std::string_view s);

// "*" any run, "?" one character, "#" one digit, "[abc]", "[a-z]", "[!abc]" one of a set.
// Case-sensitive.
bool Like(std::string_view text, std::string_view pattern);

// A file name pattern: "*" any run, "?" one character, everything else literal; letter case
// is ignored. Allocates nothing, so it suits long listings.
bool MatchesIgnoringCase(std::string_view text, std::string_view pattern);

// The text ends with `suffix`, letter case aside.
bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix);

// Position of `find` in `text` from `start`, ignoring case when asked; npos when absent.
size_t Find(std::string_view text, std::string_view find, bool ignoreCase, size_t start = 0);

// Reads the number at the start of a text: blanks, tabs and line feeds are ignored; an
// optional sign, digits, one point and an exponent (E or D); "&H" and "&O" prefixes.
// No number gives 0; a number beyond a double gives nothing.
std::optional<double> ReadNumber(std::string_view text);
// The whole text (blanks around it aside) is one number.
bool IsNumeric(std::string_view text);
// A number box's text as the game gets it: a number as typed, one in the "&H"/"&O" form or
// with a "D" exponent in decimals, which is all the game reads ("&H14" gives "20"); anything
// else gives `notNumber`.
std::string NumberOr(std::string_view text, std::string_view notNumber);
// An integer from a text; the text must be a number that fits, else nothing.
std::optional<long long> ReadInteger(std::string_view text);

double RoundHalfEven(double v);

// " 1", " 0", "-1": non-negative numbers carry a leading blank.
std::string PaddedNumber(double v);
// 16, 16.5, 65535: up to 15 significant digits, no blank.
std::string PlainNumber(double v);

} // namespace vel
