#include "core/program_switches.h"

#include <gtest/gtest.h>

namespace vel {
namespace {

using Words = std::vector<SwitchWord>;

// How a line is read: each switch with its key, its value as given, whether it was quoted and
// read whole, and where it stood.
TEST(ProgramSwitches, ALineIsReadIntoItsSwitchesOnce) {
    struct Case {
        std::string line;
        Words words;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"/DEBUG /Map:Q2DM1", {{"/debug", "", false, true, 0}, {"/map:", "Q2DM1", false, true, 7}}},
        // A switch word inside a value is part of that value.
        {"/addcom:\"+exec cfg/debug.cfg\" /map:q2dm1",
         {{"/addcom:", "+exec cfg/debug.cfg", true, true, 0}, {"/map:", "q2dm1", false, true, 30}}},
        {"/hostname:lan/end /go:now",
         {{"/hostname:", "lan/end", false, true, 0}, {"/go:", "now", false, true, 18}}},
        {"/fraglimit:5/noio", {{"/fraglimit:", "5/noio", false, true, 0}}},
        {"/hostname:\"a /end\" /go:now /map:x",
         {{"/hostname:", "a /end", true, true, 0},
          {"/go:", "now", false, true, 19},
          {"/map:", "x", false, true, 27}}},
        // A doubled quote inside quotes stands for one; blanks at a quoted value's ends go.
        {"/addcom:\"+set name \"\"Big Boss\"\"\" /DEBUG",
         {{"/addcom:", "+set name \"Big Boss\"", true, true, 0}, {"/debug", "", false, true, 33}}},
        {"/addcom:\"\"\"\"", {{"/addcom:", "\"", true, true, 0}}},
        {"/use:\"  padded  \"", {{"/use:", "padded", true, true, 0}}},
        {"/mod:\"\"", {{"/mod:", "", true, true, 0}}},
        // A key ending its word takes the next word, whatever it is; at the end, nothing.
        {"/mod: /debug", {{"/mod:", "/debug", false, true, 0}}},
        {"/mod:   ctf /path:", {{"/mod:", "ctf", false, true, 0}, {"/path:", "", false, true, 12}}},
        // "/go:wait 10" keeps its delay word, a loose word after it.
        {"/go:wait 10 /end",
         {{"/go:", "wait", false, true, 0},
          {"", "10", false, true, 9},
          {"/end", "", false, true, 12}}},
        // Flags written together are each a switch; a key among them takes the word's rest.
        {"/debug/End/map:a/b",
         {{"/debug", "", false, true, 0},
          {"/end", "", false, true, 6},
          {"/map:", "a/b", false, true, 10}}},
        {"/DEBUGGING", {{"/debugging", "", false, true, 0}}},
        // Quotes that do not explain themselves: not whole, kept for showing only.
        {"/path:\"c:\\quake 2 /debug",
         {{"/path:", "\"c:\\quake", false, false, 0},
          {"", "2", false, true, 16},
          {"/debug", "", false, true, 18}}},
        {"/path:\"\\a\"b c\\q2\" /debug",
         {{"/path:", "\\a\"b", true, false, 0},
          {"", "c\\q2\"", false, false, 12},
          {"/debug", "", false, true, 18}}},
        {"/path:\\a\"b\\q2", {{"/path:", "\\a\"b\\q2", false, false, 0}}},
        // Loose words, quoted or not; a switch must begin its word.
        {"velmora \"my map\" x/debug /1",
         {{"", "velmora", false, true, 0},
          {"", "my map", true, true, 8},
          {"", "x/debug", false, true, 17},
          {"/1", "", false, true, 25}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgramSwitches(c.line).Words(), c.words) << c.line;
}

// What a line means to the readers: which switches are given, what "/go:" asks for.
TEST(ProgramSwitches, GivenSwitchesStandAnywhereInAnyCaseButNeverInsideAValue) {
    struct Case {
        std::string line;
        std::vector<std::string> given, notGiven;
    };
    const std::vector<Case> cases = {
        {"/addcom:\"+exec cfg/debug.cfg\" /map:q2dm1", {"/addcom:", "/map:"}, {"/debug"}},
        {"/hostname:lan/end /go:now", {"/hostname:", "/go:now", "/go:"}, {"/end"}},
        {"/map:\\home\\me\\end\\x.bsp /END", {"/end", "/map:"}, {}},
        {"/addcom:\"+set name \"\"/noquake\"\" x\" /DEBUG", {"/debug", "/addcom:"}, {"/noquake"}},
        {"/mod: /debug", {"/mod:"}, {"/debug"}},
        {"/go:wait 10 /end", {"/go:wait", "/end"}, {"/go:now"}},
        {"/use:\"my /nocheck.vel\" /nocheck", {"/nocheck", "/use:"}, {}},
        {"/fraglimit:5/noio", {"/fraglimit:"}, {"/noio"}},
        {"velmora /DEBUGGING /map:q2dm1", {"/debug", "/MAP:"}, {"/noio", "/map:x"}},
        {"/noquake/forcerun /Go:NOW", {"/noquake", "/forcerun", "/go:now"}, {"/go:ask"}},
        {"/addcom:\"+set x /path:q2\" x/nocheck", {"/addcom:"}, {"/path:", "/nocheck"}},
    };
    for (const Case& c : cases) {
        ProgramSwitches line(c.line);
        for (const auto& sw : c.given)
            EXPECT_TRUE(line.Given(sw)) << c.line << " " << sw;
        for (const auto& sw : c.notGiven)
            EXPECT_FALSE(line.Given(sw)) << c.line << " " << sw;
    }
}

TEST(ProgramSwitches, GoIsReadFromItsOwnValueAndTheWordsAfterIt) {
    struct Case {
        std::string line;
        bool saysNow, beginsNow, saysAsk;
    };
    const std::vector<Case> cases = {
        {"/go:now", true, true, false},
        {"/GO:Now /end", true, true, false},
        {"/go:ask now", true, false, true},
        {"/go:asknow", true, false, true},
        {"/go:ask /map:knownow", false, false, true},
        {"/go:ask /hostname:now /end now", false, false, true},
        {"/map:now /go:wait 10", false, false, false},
        {"/go: now", true, true, false},
        {"now /go:ask", false, false, true},
    };
    for (const Case& c : cases) {
        ProgramSwitches line(c.line);
        EXPECT_EQ(line.GoSays("now"), c.saysNow) << c.line;
        EXPECT_EQ(line.GoBegins("now"), c.beginsNow) << c.line;
        EXPECT_EQ(line.GoSays("ASK"), c.saysAsk) << c.line;
    }
    ProgramSwitches wait("/go:wait 1 0 /end 5");
    EXPECT_EQ(wait.WordsAfter(0), (std::vector<std::string>{"1", "0"}));
    EXPECT_EQ(wait.WordsAfter(3), (std::vector<std::string>{"5"}));
    EXPECT_EQ(wait.Find("/GO:"), &wait.Words()[0]);
    EXPECT_EQ(wait.Find("/map:"), nullptr);
}

} // namespace
} // namespace vel
