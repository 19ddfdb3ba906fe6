#pragma once
// Text and number helpers with the launcher's own rules: case-insensitive comparison by
// lower-casing, the "*?#[...]" pattern match, and the way numbers are read and written.

#include <optional>
#include <string>
#include <string_view>

namespace vel {

std::string Lower(std::string_view s);
bool EqualIgnoringCase(std::string_view a, std::string_view b);
// Order by lower-cased character codes.
bool LessIgnoringCase(const std::string& a, const std::string& b);

// Blanks only, as the launcher trims: tabs and line ends stay.
std::string Trim(std::string_view s);

// "*" any run, "?" one character, "#" one digit, "[abc]", "[a-z]", "[!abc]" one of a set.
// Case-sensitive.
bool Like(std::string_view text, std::string_view pattern);

// Position of `find` in `text` from `start`, ignoring case when asked; npos when absent.
size_t Find(std::string_view text, std::string_view find, bool ignoreCase, size_t start = 0);

// Reads the number at the start of a text: blanks, tabs and line feeds are ignored; an
// optional sign, digits, one point and an exponent (E or D); "&H" and "&O" prefixes.
// No number gives 0; a number beyond a double gives nothing.
std::optional<double> ReadNumber(std::string_view text);
// The whole text (blanks around it aside) is one number.
bool IsNumeric(std::string_view text);
// An integer from a text; the text must be a number that fits, else nothing.
std::optional<long long> ReadInteger(std::string_view text);

double RoundHalfEven(double v);

// " 1", " 0", "-1": non-negative numbers carry a leading blank.
std::string PaddedNumber(double v);
// 16, 16.5, 65535: up to 15 significant digits, no blank.
std::string PlainNumber(double v);

} // namespace vel
