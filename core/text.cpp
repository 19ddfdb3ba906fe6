/*
 * Reads, compares and matches the launcher's texts and numbers. Comparisons lower ASCII bytes
 * directly and send other bytes through NextCharacter and LowerCharacter, so case is ignored one
 * character at a time and invalid bytes compare as themselves. Both pattern matchers keep a single
 * return point at the latest "*" rather than trying every split. ReadNumber takes an "&H"/"&O"
 * prefix or else the longest decimal prefix; IsNumeric, NumberOr and ReadInteger require that
 * prefix to be the whole text, and PlainNumber and PaddedNumber write values back with up to 15
 * significant digits.
 */
#include "core/text.h"

#include "core/unicode_case.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vel {

namespace {
char LowerChar(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The set ends at the first "]", so "[]" is an empty set that takes nothing; with no "]" at all ok
// is false and the element fails. Example: "[!0-9]" against 'x' reads the set "0-9", finds 'x'
// outside it and returns true.
bool MatchSet(std::string_view pattern, size_t& p, char c, bool& ok) {
    // pattern[p] == '['; on return p is past the closing bracket.
    size_t close = pattern.find(']', p + 1);
    if (close == std::string_view::npos) {
        ok = false;
        return false;
    }
    std::string_view set = pattern.substr(p + 1, close - p - 1);
    p = close + 1;
    bool negate = !set.empty() && set[0] == '!';
    if (negate) set.remove_prefix(1);
    bool in = false;
    for (size_t i = 0; i < set.size(); ++i) {
        // A range needs a character on each side of the "-": in "[a-]" the "-" is literal, so only
        // 'a' and '-' are taken.
        if (i + 2 < set.size() && set[i + 1] == '-') {
            if (c >= set[i] && c <= set[i + 2]) in = true;
            i += 2;
        } else if (set[i] == c) {
            in = true;
        }
    }
    ok = true;
    return negate ? !in : in;
}

// Whether the single-character element at p[pi] ("?", "#", a bracket set or a literal) takes c;
// `next` is where the pattern continues after it.
bool ElementMatches(std::string_view p, size_t pi, char c, size_t& next) {
    char pc = p[pi];
    next = pi + 1;
    if (pc == '?') return true;
    if (pc == '#') return IsDigit(c);
    if (pc == '[') {
        next = pi;
        bool ok = true;
        bool in = MatchSet(p, next, c, ok);
        return ok && in;
    }
    return pc == c;
}

// Drops blanks, tabs and line feeds anywhere in the text, so ReadNumber reads "1 2" as 12.
std::string WithoutWhitespace(std::string_view text) {
    std::string s;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n') s += c;
    return s;
}

// Length of the decimal number at the start of s (sign, digits, point, exponent).
size_t NumberPrefix(const std::string& s, bool& hasDigits) {
    size_t i = 0;
    hasDigits = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    while (i < s.size() && IsDigit(s[i]))
        ++i, hasDigits = true;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i]))
            ++i, hasDigits = true;
    }
    // An exponent counts only after a digit and only with digits of its own: "1e" stops after the
    // 1, while "1e+5" takes all four characters.
    if (hasDigits && i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && IsDigit(s[j])) {
            while (j < s.size() && IsDigit(s[j]))
                ++j;
            i = j;
        }
    }
    return i;
}

// "&H1F", "&O17": the value and how many characters it took; 0 characters when none.
size_t RadixPrefix(const std::string& s, double& value) {
    // "&H" with no digit after it still takes two characters, with value 0; IsNumeric turns that
    // case away. Example: "&H1FZ" stops at 'Z' (99 is never a digit of the radix), giving 31 and 4
    // characters.
    if (s.size() < 2 || s[0] != '&') return 0;
    char kind = LowerChar(s[1]);
    int radix = kind == 'h' ? 16 : kind == 'o' ? 8 : 0;
    if (radix == 0) return 0;
    size_t i = 2;
    value = 0;
    for (; i < s.size(); ++i) {
        char c = LowerChar(s[i]);
        int d = IsDigit(c) ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : 99;
        if (d >= radix) break;
        value = value * radix + d;
    }
    return i;
}
} // namespace

std::string Lower(std::string_view s) {
    // The plain ASCII start, usually the whole text, is lowered in place.
    size_t ascii = 0;
    while (ascii < s.size() && static_cast<unsigned char>(s[ascii]) < 0x80)
        ++ascii;
    std::string r(s.substr(0, ascii));
    for (char& c : r)
        c = LowerChar(c);
    for (size_t i = ascii; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            r += LowerChar(s[i++]);
            continue;
        }
        // A non-ASCII character may lower to a different number of bytes, so the result can differ
        // in length from s.
        AppendCharacter(r, LowerCharacter(NextCharacter(s, i)));
    }
    return r;
}

namespace {
// The lower-cased character at text[at]; `at` moves past it. Plain ASCII stays on the quick path.
char32_t NextLower(std::string_view text, size_t& at) {
    auto b = static_cast<unsigned char>(text[at]);
    if (b < 0x80) {
        ++at;
        return static_cast<unsigned char>(LowerChar(static_cast<char>(b)));
    }
    return LowerCharacter(NextCharacter(text, at));
}

// `find` matches `text` from `at` on, letter case aside.
bool MatchesAt(std::string_view text, size_t at, std::string_view find) {
    size_t f = 0;
    while (f < find.size()) {
        // Both texts step one character at a time, which keeps them aligned where lowering changes
        // byte lengths; running out of text first is a mismatch.
        if (at >= text.size() || NextLower(text, at) != NextLower(find, f)) return false;
    }
    return true;
}

bool IsAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}
} // namespace

bool MatchesIgnoringCase(std::string_view text, std::string_view pattern) {
    size_t t = 0, p = 0;
    size_t star = std::string_view::npos, resume = 0;
    // On a mismatch the latest "*" swallows one more character of text and matching restarts just
    // after it. Example: "Map01.BSP" against "*.bsp" lets "*" take "Map01" before ".bsp" matches,
    // letter case aside.
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = t;
            continue;
        }
        size_t nextT = t, nextP = p;
        if (p < pattern.size()) {
            char32_t tc = NextLower(text, nextT);
            // A "?" takes one whole character, however many bytes it has, because t moves on
            // through NextLower.
            bool any = pattern[p] == '?';
            char32_t pc = NextLower(pattern, nextP);
            if (any || pc == tc) {
                p = nextP;
                t = nextT;
                continue;
            }
        }
        if (star == std::string_view::npos) return false;
        p = star + 1;
        NextCharacter(text, resume);
        t = resume;
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    // When the suffix and the text's last bytes of that length are all ASCII, those bytes alone
    // decide. Otherwise both texts are lowered whole, since lowering can change byte counts.
    if (IsAscii(suffix) && text.size() >= suffix.size() &&
        IsAscii(text.substr(text.size() - suffix.size())))
        return EqualIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
    std::string lowerText = Lower(text), lowerSuffix = Lower(suffix);
    return lowerText.size() >= lowerSuffix.size() &&
           lowerText.compare(lowerText.size() - lowerSuffix.size(), std::string::npos,
                             lowerSuffix) == 0;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size())
        if (NextLower(a, i) != NextLower(b, j)) return false;
    return i == a.size() && j == b.size();
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        char32_t x = NextLower(a, i), y = NextLower(b, j);
        if (x != y) return x < y;
    }
    // A text that is a prefix of the other comes first; equal texts give false, as a strict order
    // needs.
    return i == a.size() && j < b.size();
}

std::string Trim(std::string_view s) {
    // Only ' ' is trimmed; a text of blanks alone gives "".
    size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(' ');
    return std::string(s.substr(b, e - b + 1));
}

bool Like(std::string_view text, std::string_view pattern) {
    // Every element but "*" takes one character, so only the latest "*" needs a return point:
    // at most text x pattern steps, where trying each "*" in turn is exponential.
    size_t t = 0, p = 0;
    size_t star = std::string_view::npos, resume = 0;
    while (t < text.size()) {
        size_t next = 0;
        if (p < pattern.size() && pattern[p] == '*') {
            // star holds the position just after the "*"; a "*" that ends the pattern takes the
            // rest of the text at once.
            star = ++p;
            if (star == pattern.size()) return true;
            resume = t;
        } else if (p < pattern.size() && ElementMatches(pattern, p, text[t], next)) {
            p = next;
            ++t;
        } else if (star != std::string_view::npos) {
            // The point where the latest "*" stopped taking text moves on by one, so each retry
            // lets it take one more character.
            ++resume;
            // A plain character after the "*" can only match where that character is.
            char c = pattern[star];
            if (c != '?' && c != '#' && c != '[' && c != '*') {
                resume = text.find(c, resume);
                if (resume == std::string_view::npos) return false;
            }
            p = star;
            t = resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

size_t Find(std::string_view text, std::string_view find, bool ignoreCase, size_t start) {
    if (!ignoreCase) return text.find(find, start);
    // In ASCII texts byte and character positions agree, so std::search with a letter-lowering
    // byte comparison is enough.
    if (IsAscii(text) && IsAscii(find)) {
        if (start > text.size()) return std::string::npos;
        auto same = [](char a, char b) { return LowerChar(a) == LowerChar(b); };
        auto at = std::search(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(),
                              find.begin(), find.end(), same);
        // An empty `find` matches at `start`, even when start equals the text's length.
        return at == text.end() && !find.empty() ? std::string::npos
                                                 : static_cast<size_t>(at - text.begin());
    }
    // Lower-casing may change a text's length, so positions are counted in the text itself.
    if (start > text.size()) return std::string::npos;
    // Running up to and including the text's length lets an empty `find` match at the end; steps
    // skip whole characters, so matches start on character boundaries.
    for (size_t at = start; at <= text.size();) {
        if (MatchesAt(text, at, find)) return at;
        if (at == text.size()) break;
        NextCharacter(text, at);
    }
    return std::string::npos;
}

std::optional<double> ReadNumber(std::string_view text) {
    std::string s = WithoutWhitespace(text);
    double radixValue = 0;
    if (RadixPrefix(s, radixValue) > 0) {
        if (!std::isfinite(radixValue)) return std::nullopt; // "&H" with hundreds of digits
        return radixValue;
    }
    bool hasDigits = false;
    size_t n = NumberPrefix(s, hasDigits);
    // No digits at all, as in "abc" or "-.", reads as 0 rather than as nothing.
    if (!hasDigits) return 0.0;
    std::string number = s.substr(0, n);
    for (char& c : number)
        if (c == 'd' || c == 'D') c = 'e';
    errno = 0;
    double v = std::strtod(number.c_str(), nullptr);
    // Only an overflow to infinity is refused; an underflow that strtod also flags with ERANGE
    // keeps its tiny or zero value.
    if (errno == ERANGE && std::isinf(v)) return std::nullopt;
    return v;
}

bool IsNumeric(std::string_view text) {
    std::string s = Trim(text);
    if (s.empty()) return false;
    double ignored = 0;
    // The radix form needs at least one digit and nothing after its digits: "&H1F" passes, while
    // "&H" and "&H1G" fail.
    size_t radix = RadixPrefix(s, ignored);
    // A number beyond a double is not one.
    if (radix > 2) return radix == s.size() && ReadNumber(s).has_value();
    bool hasDigits = false;
    // Trim removes only blanks, so a tab or an inner blank leaves NumberPrefix short of the whole
    // text.
    return NumberPrefix(s, hasDigits) == s.size() && hasDigits && ReadNumber(s).has_value();
}

std::string NumberOr(std::string_view text, std::string_view notNumber) {
    if (!IsNumeric(text)) return std::string(notNumber);
    // Only the "&" and "D" forms are rewritten; any other number goes out as typed, blanks around
    // it included, while "1D2" becomes "100".
    if (text.find_first_of("&dD") == std::string_view::npos) return std::string(text);
    return PlainNumber(*ReadNumber(text));
}

std::optional<long long> ReadInteger(std::string_view text) {
    if (!IsNumeric(text)) return std::nullopt;
    auto v = ReadNumber(text);
    // Values outside the 32-bit signed range give nothing, even though the result type is wider.
    if (!v || *v > 2147483647.0 || *v < -2147483648.0) return std::nullopt;
    return static_cast<long long>(RoundHalfEven(*v));
}

double RoundHalfEven(double v) {
    double r = std::round(v);
    // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2; other
    // values use std::round.
    if (std::fabs(v - std::trunc(v)) == 0.5) r = 2.0 * std::round(v / 2.0);
    return r;
}

std::string PlainNumber(double v) {
    // Zero, negative zero included, is written "0", never "-0".
    if (v == 0) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    std::string s = buf;
    // The exponent letter is raised: 1e20 gives "1E+20".
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

std::string PaddedNumber(double v) {
    std::string s = PlainNumber(v);
    // Negative zero is not below zero, so it too gets the blank: " 0".
    return v < 0 ? s : " " + s;
}

} // namespace vel
