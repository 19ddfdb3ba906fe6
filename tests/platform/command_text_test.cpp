#include "core/shared_routines.h"
#include "core/text.h"
#include "platform/command_text.h"

#include <gtest/gtest.h>

namespace vel {
namespace {

TEST(CommandText, ArgumentsBecomeTheLauncherCommandLine) {
    struct Case {
        std::vector<std::string> args;
        std::string text;
    };
    std::vector<Case> cases = {
        {{"/debug", "/go:now"}, "/debug /go:now"},
        {{"/hostname:friday frags"}, "/hostname:\"friday frags\""},
        {{"/addcom:+set cheats 1"}, "/addcom:\"+set cheats 1\""},
        {{"/path:/home/me/Quake 2"}, "/path:\"\\home\\me\\Quake 2\""},
        {{"/map:/home/me/debug/x.bsp", "/end"}, "/map:\\home\\me\\debug\\x.bsp /end"},
        {{"/USE:/tmp/go:now/p.vel"}, "/USE:\\tmp\\go:now\\p.vel"},
        {{"/home/me/end game/x.dm2"}, "\"\\home\\me\\end game\\x.dm2\""},
        {{"/go:wait", "10"}, "/go:wait 10"},
        {{"/mod:ctf", "plain word"}, "/mod:ctf \"plain word\""},
        {{"/hostname:/notapath"}, "/hostname:/notapath"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandTextFromArguments(c.args), c.text) << c.text;
}

TEST(CommandText, NoPartOfAPathReadsAsASwitch) {
    std::string text = CommandTextFromArguments({"/map:/home/me/debug/end/go:now/x.bsp"});
    std::string cmd = Lower(text);
    EXPECT_EQ(Find(cmd, "/debug", false), std::string::npos);
    EXPECT_EQ(Find(cmd, "/end", false), std::string::npos);
    EXPECT_EQ(Find(cmd, "/go:", false), std::string::npos);
    EXPECT_EQ(SwitchValue("/map:", cmd, 1, ""), "\\home\\me\\debug\\end\\go:now\\x.bsp");
    EXPECT_EQ(SwitchValue("/path:", Lower(CommandTextFromArguments({"/path:/a b/q2"})), 1, ""),
              "\\a b\\q2");
}

} // namespace
} // namespace vel
