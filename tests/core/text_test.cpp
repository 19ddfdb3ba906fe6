/*
 * Checks the text helpers behind command-line matching, number reading and formatting, and
 * case-insensitive comparison and search. Most tests loop over tables of input and expected
 * result, printing the input on failure. A second block covers UTF-8 letters outside ASCII, where
 * lowering and comparing work per letter while bytes that are not valid UTF-8 are kept unchanged.
 */
#include "core/text.h"

#include <gtest/gtest.h>

namespace vel {
namespace {

// The pattern must match the whole text: * matches any run, ? one character, # one digit, [..] a
// set with ranges and ! for negation, and letters match case-sensitively.
TEST(Text, LikeMatchesThePatternLanguage) {
    struct Case {
        const char* text;
        const char* pattern;
        bool match;
    } cases[] = {
        {"velmora /go:now", "*/go:*now*", true},
        {"velmora /go:wait 5", "*/go:*now*", false},
        {"/go: later now", "*/go:*now*", true},
        {"q2dm1", "q2dm#", true},
        {"q2dmx", "q2dm#", false},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"b", "[abc]", true},
        {"m", "[a-f]", false},
        {"m", "[!a-f]", true},
        {"ABC", "abc", false},
        {"", "*", true},
        {"x", "", false},
        {"maps/dm/arena.bsp", "maps*.bsp*", true},
        {"aXbXc", "*X*X*", true},
        {"mapq2dm12.bsp", "*dm##.bsp", true},
        {"mapq2dm1x2.bsp", "*dm##.bsp", false},
        {"xxab", "*[a-b][!a]", true},
        {"xxaa", "*[a-b][!a]", false},
        {"abab", "*ab", true},
        {"aba", "*ab", false},
        {"a[b", "*[b", false}, // a set that never closes matches nothing
        {"", "?", false},
        {"abc", "**c", true},
    };
    // The pattern is printed with its text so a failing row can be found.
    for (const auto& c : cases)
        EXPECT_EQ(Like(c.text, c.pattern), c.match) << c.text << " " << c.pattern;
}

// Trying each "*" in turn took seconds on these; they must answer at once.
TEST(Text, LikeStaysLinearOnPatternsWithManyStars) {
    // Forty-eight a's with no b force a naive matcher to try very many ways of placing the eight
    // stars before failing.
    const std::string as(48, 'a');
    EXPECT_FALSE(Like(as, "*a*a*a*a*a*a*a*a*b"));
    EXPECT_TRUE(Like(as + "b", "*a*a*a*a*a*a*a*a*b"));
    // A line of 120000 slashes and 60000 n's checks that long command lines also answer quickly.
    std::string line = "velmora " + std::string(120000, '/') + "/go:" + std::string(60000, 'n');
    EXPECT_FALSE(Like(line, "*/go:*now*"));
    EXPECT_FALSE(Like(line + line, "*/go:*ask*"));
    EXPECT_TRUE(Like(line + "now", "*/go:*now*"));
}

// The rule: leading digits up to the first foreign character, &H hex and &O octal, spaces inside
// the number skipped, so " 1 2 " gives 12, D taken as an exponent like E, and text with no number
// gives 0 rather than no value.
TEST(Text, ReadNumberFollowsTheLaunchersRule) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"100", 100}, {"12abc", 12},  {"&H10", 16},     {"&h1f", 31}, {"&O17", 15},
        {"0.5", 0.5}, {" 1 2 ", 12},  {"\t-3e2", -300}, {"1D2", 100}, {"", 0},
        {"abc", 0},   {"1.2.3", 1.2}, {"+7", 7},        {"2e", 2},    {"-", 0},
    };
    for (const auto& c : cases) {
        auto v = ReadNumber(c.text);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
    }
    // Only a value that overflows a double gives no value.
    EXPECT_FALSE(ReadNumber("1e400").has_value());
    EXPECT_FALSE(ReadNumber("&H" + std::string(300, 'F')).has_value());
}

TEST(Text, NumericTestAndIntegers) {
    // Unlike ReadNumber, IsNumeric needs the whole text to be a number, so "12abc" and "&H" with
    // no digits are refused.
    for (const char* yes : {"8", " 32 ", "-1", "0.5", "&H10", "1e3"})
        EXPECT_TRUE(IsNumeric(yes)) << yes;
    for (const char* no : {"", " ", "12abc", "abc", "1 2x", "&H"})
        EXPECT_FALSE(IsNumeric(no)) << no;
    EXPECT_EQ(ReadInteger(" -1"), -1);
    EXPECT_EQ(ReadInteger("True"), std::nullopt);
    // Eleven digits overflow the integer range and give no value.
    EXPECT_EQ(ReadInteger("99999999999"), std::nullopt);
}

TEST(Text, RoundingGoesHalfToEven) {
    struct Case {
        double in, out;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4, 2}, {2.6, 3}, {7, 7}};
    for (auto c : cases)
        EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

TEST(Text, NumberForms) {
    // PaddedNumber leaves a leading space where a non-negative number has no sign; PlainNumber
    // never adds it.
    EXPECT_EQ(PaddedNumber(1), " 1");
    EXPECT_EQ(PaddedNumber(0), " 0");
    EXPECT_EQ(PaddedNumber(-1), "-1");
    EXPECT_EQ(PaddedNumber(16.5), " 16.5");
    EXPECT_EQ(PlainNumber(16), "16");
    EXPECT_EQ(PlainNumber(16.5), "16.5");
    EXPECT_EQ(PlainNumber(65535), "65535");
    EXPECT_EQ(PlainNumber(-3), "-3");
    // The sum 0.1 + 0.2 prints as 0.3, so printing uses limited significant digits rather than the
    // exact double.
    EXPECT_EQ(PlainNumber(0.1 + 0.2), "0.3");
}

TEST(Text, CaseInsensitiveHelpers) {
    EXPECT_TRUE(EqualIgnoringCase("LAN Box", "lan box"));
    EXPECT_TRUE(LessIgnoringCase("A", "b"));
    EXPECT_FALSE(LessIgnoringCase("b", "A"));
    // Lower-cased, "_" (95) comes before every letter, "A" (65) included.
    EXPECT_TRUE(LessIgnoringCase("_", "A"));
    // Only spaces are trimmed: the trailing tab stops trimming at the right and stays.
    EXPECT_EQ(Trim("  a b \t "), "a b \t");
    // The third argument turns case-insensitive search on; without it WORLD is not found.
    EXPECT_EQ(Find("Hello World", "WORLD", true), 6u);
    EXPECT_EQ(Find("Hello World", "WORLD", false), std::string::npos);
}

TEST(Text, FindIgnoringCaseAnswersAsAPlainSearchOfTheLoweredTexts) {
    struct Case {
        const char* text;
        const char* find;
        size_t start;
        size_t at;
    } cases[] = {
        {"q2dm1.BSP", ".bsp", 0, 5},
        {"a.bsp.BSP", ".BSP", 0, 1},
        {"a.bsp.BSP", ".BSP", 2, 5},
        {"a.bsp.BSP", ".BSP", 6, std::string::npos},
        {"ABC", "", 0, 0},
        {"ABC", "", 3, 3},
        {"ABC", "", 4, std::string::npos},
        {"ABC", "c", 4, std::string::npos},
        {"ABC", "abcd", 0, std::string::npos},
        {"", "", 0, 0},
        {"[Map]", "[MAP]", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.find + " from " + std::to_string(c.start));
        EXPECT_EQ(Find(c.text, c.find, true, c.start), c.at);
        // The result must equal a plain search of both lowered texts, including an empty search
        // text at the end or past it.
        EXPECT_EQ(Find(c.text, c.find, true, c.start), Lower(c.text).find(Lower(c.find), c.start));
    }
}

} // namespace
} // namespace vel

namespace vel {
namespace {

TEST(Text, LowerCasesEveryLetterOfUtf8AndKeepsOtherBytes) {
    struct Case {
        const char* text;
        const char* lower;
    } cases[] = {
        {"ÄRENA", "ärena"},
        {"MAP ÄRENA", "map ärena"},
        {"Plain ASCII ONLY", "plain ascii only"},
        {"Böx BÖX", "böx böx"},
        {"ÀÉÎÕÜ Ÿ", "àéîõü ÿ"},
        {"ĀĂĄ Ǆ ǅ", "āăą ǆ ǆ"},
        {"ΑΒΓ ΣΩ", "αβγ σω"},
        {"ПРИВЕТ Ѐ", "привет ѐ"},
        {"ԱՐ", "ար"},
        {"ᲐᲑ", "აბ"},
        {"ẞ \u2126 \u212A \u212B", "ß ω k å"},
        {"İ", "i"},
        {"ⅣⒶ", "ⅳⓐ"},
        {"ＦＵＬＬ", "ｆｕｌｌ"},
        {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8"}, // Deseret, outside the first plane
        {"ß ç 한국 日本", "ß ç 한국 日本"},
        {"CAF\xE9.BSP", "caf\xe9.bsp"}, // not UTF-8: the byte stays
        {"A\xC3(B\xC0\xAF\xED\xA0\x80Z", "a\xC3(b\xC0\xAF\xED\xA0\x80z"},
        {"\xC3", "\xC3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Lower(c.text), c.lower) << c.text;
}

TEST(Text, ComparisonsIgnoreTheCaseOfEveryLetter) {
    EXPECT_TRUE(EqualIgnoringCase("Böx", "BÖX"));
    EXPECT_TRUE(EqualIgnoringCase("ΣΟΦΙΑ", "σοφια"));
    EXPECT_FALSE(EqualIgnoringCase("Böx", "Box"));
    EXPECT_FALSE(EqualIgnoringCase("caf\xE9", "caf\xC9")); // bytes outside UTF-8 have no case
    EXPECT_TRUE(EndsWithIgnoringCase("ARÈNA.BSP", "ÈNA.bsp"));
    EXPECT_TRUE(EndsWithIgnoringCase("ÄRENA.BSP", ".bsp"));
    EXPECT_TRUE(MatchesIgnoringCase("ÄRENA.BSP", "ä*.bsp"));
    EXPECT_TRUE(MatchesIgnoringCase("ÄRENA.BSP", "?rena.bsp"));
    // ? matches one letter however many bytes it takes, so Ä needs exactly one.
    EXPECT_FALSE(MatchesIgnoringCase("ÄRENA.BSP", "??rena.bsp"));
    EXPECT_TRUE(LessIgnoringCase("äb", "ÄC"));
    EXPECT_FALSE(LessIgnoringCase("ÄB", "äb"));
    EXPECT_FALSE(LessIgnoringCase("äb", "ÄB"));
    // Positions are those of the text searched, even where lower-casing changes a length.
    EXPECT_EQ(Find("İİ /MAP:x", "/map:", true), 5u);
    EXPECT_EQ(Find("x Böx y", "BÖX", true), 2u);
    EXPECT_EQ(Find("x Böx y", "BÖX", false), std::string::npos);
}

} // namespace
} // namespace vel
