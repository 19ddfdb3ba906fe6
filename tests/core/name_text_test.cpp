#include "core/name_text.h"

#include <gtest/gtest.h>

namespace vel {
namespace {

const std::string kR = "\xEF\xBF\xBD"; // U+FFFD as UTF-8

TEST(NameText, EachByteThatIsNoPartOfUtf8ShowsAsOneReplacementCharacter) {
    struct Case {
        std::string bytes, shown;
    } cases[] = {
        {"caf\xE9.bsp", "caf" + kR + ".bsp"},
        {"caf\xC3\xA9.bsp", "caf\xC3\xA9.bsp"},  // UTF-8 stays as it is
        {"\xC0\xAF", kR + kR},                   // an over-long "/"
        {"\xED\xA0\x80", kR + kR + kR},          // a surrogate
        {"\xE2\x82", kR + kR},                   // cut short
        {"\xF4\x90\x80\x80", kR + kR + kR + kR}, // past the last character
        {"a\xF0\x9F\x98\x80"
         "b",
         "a\xF0\x9F\x98\x80"
         "b"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownText(c.bytes), c.shown) << c.bytes;
}

TEST(NameText, WhatThePlayerLeftAloneKeepsItsBytes) {
    struct Case {
        const char* what;
        std::string edited, before, bytes;
    } cases[] = {
        {"unchanged", "caf" + kR + ".bsp", "caf\xE9.bsp", "caf\xE9.bsp"},
        {"typed before the extension", "caf" + kR + "2.bsp", "caf\xE9.bsp",
         "caf\xE9"
         "2.bsp"},
        {"typed in front", "my caf" + kR, "caf\xE9", "my caf\xE9"},
        {"the odd byte deleted", "caf.bsp", "caf\xE9.bsp", "caf.bsp"},
        {"the odd byte typed over", "caf\xC3\xA9", "caf\xE9", "caf\xC3\xA9"},
        {"one of two odd bytes deleted", "a" + kR, "a\xE9\xE8", "a\xE9"},
        {"all cleared", "", "caf\xE9", ""},
        {"nothing before", "abc", "", "abc"},
        {"UTF-8 edited", "caf\xC3\xA9s", "caf\xC3\xA9", "caf\xC3\xA9s"},
        // Deleting the "x" would join the bytes around it into a euro sign: the name is then
        // what the box shows.
        {"bytes that would join", kR + kR + kR, "\xE2x\x82\xAC", kR + kR + kR},
    };
    for (const Case& c : cases) {
        std::string bytes = EditedBytes(c.edited, c.before);
        EXPECT_EQ(bytes, c.bytes) << c.what;
        EXPECT_EQ(ShownText(bytes), c.edited) << c.what;
    }
}

} // namespace
} // namespace vel
