#include "addressbook/server_status.h"
#include "addressbook/server_status_client.h"
#include "support/fake_status_network.h"

#include <climits>
#include <gtest/gtest.h>

namespace vel {
namespace {

using test::FakeStatusNetwork;

const std::string kOob("\xff\xff\xff\xff", 4);
// Captured from the dedicated server in ../shared/engine on testdm with the host name
// "status box" and eight clients.
const std::string kEngineInfo =
    "\\cheats\\0\\coop\\0\\deathmatch\\1\\dmflags\\16\\fraglimit\\0\\gamedate\\Dec 13 "
    "2026\\gamename\\baseq2\\hostname\\status box\\mapname\\testdm\\maxclients\\8\\maxspectators"
    "\\4\\needpass\\0\\protocol\\34\\singleplayer\\0\\timelimit\\0\\version\\8.71pre x86_64 Dec "
    "13 2026 Linux\n";
const std::string kEngineAnswer = kOob + "print\n" + kEngineInfo;

struct ParseCase {
    const char* what;
    std::string datagram;
    bool answered;
    std::string host, map, game;
    int max;
    bool needPassword;
    std::vector<ServerPlayer> players;
};

std::string Keys(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += "\\k" + std::to_string(i) + "\\v";
    return s;
}

TEST(ServerStatusParse, RealAndDamagedAnswers) {
    const std::string print = kOob + "print\n";
    const ParseCase cases[] = {
        {"the engine's own answer", kEngineAnswer, true, "status box", "testdm", "baseq2", 8,
         false, {}},
        {"players, one per line", kEngineAnswer + "12 40 \"Lefty\"\n-3 999 \"two words\"\n", true,
         "status box", "testdm", "baseq2", 8, false, {{"Lefty", 12, 40}, {"two words", -3, 999}}},
        {"a mod's game and a password",
         print + "\\hostname\\ctf\\game\\ctf\\gamename\\baseq2\\needpass\\1\\maxclients\\16\n",
         true, "ctf", "", "ctf", 16, true, {}},
        {"no header", kEngineInfo, false, "", "", "", 0, false, {}},
        {"another command", kOob + "info\nstatus box testdm 0/8\n", false, "", "", "", 0, false,
         {}},
        {"header only", print, true, "", "", "", 0, false, {}},
        {"cut inside the header", kOob + "pri", false, "", "", "", 0, false, {}},
        {"cut inside a key", print + "\\hostname\\box\\mapna", true, "box", "", "", 0, false, {}},
        {"a key without its value", print + "\\mapname", true, "", "", "", 0, false, {}},
        {"no backslash at all", print + "hostname box mapname testdm\n", true, "", "", "", 0,
         false, {}},
        {"thousands of keys", print + Keys(5000) + "\\hostname\\late\n", true, "late", "", "", 0,
         false, {}},
        {"the first of a repeated key counts", print + "\\mapname\\q2dm1\\mapname\\q2dm2\n", true,
         "", "q2dm1", "", 0, false, {}},
        {"control characters dropped",
         print + std::string("\\hostname\\a\rb\x01" "c\x7f" "d\tE\n3 5 \"n\x1bm\"\n"), true,
         "abcdE", "", "", 0, false, {{"nm", 3, 5}}},
        {"coloured bytes lose their high bit",
         print + "\\hostname\\\xc7\xf2\xe5\xe5\xee box\n", true, "Green box", "", "", 0, false, {}},
        {"UTF-8 kept as it is", print + "\\hostname\\Sm\xc3\xb6rg\xc3\xa5sbord\n", true,
         "Sm\xc3\xb6rg\xc3\xa5sbord", "", "", 0, false, {}},
        {"numbers held to int", print + "\\maxclients\\99999999999999999999\n1 2 \"x\"\n", true,
         "", "", "", INT_MAX, false, {{"x", 1, 2}}},
        {"a number with garbage after it", print + "\\maxclients\\8abc\\needpass\\yes\n", true, "",
         "", "", 8, false, {}},
        {"broken player lines skipped, unquoted name kept",
         print + "\\maxclients\\4\nfrags ping \"x\"\n7\n\n4 50 plain name\n5 6 \"open\n", true, "",
         "", "", 4, false, {{"plain name", 4, 50}, {"\"open", 5, 6}}},
        {"no line ending after the players", print + "\\maxclients\\2\n0 10 \"a\"", true, "", "",
         "", 2, false, {{"a", 0, 10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = ParseServerStatus(c.datagram);
        ASSERT_EQ(s.has_value(), c.answered);
        if (!s) continue;
        EXPECT_TRUE(s->answered);
        EXPECT_EQ(s->hostName, c.host);
        EXPECT_EQ(s->map, c.map);
        EXPECT_EQ(s->game, c.game);
        EXPECT_EQ(s->maxPlayers, c.max);
        EXPECT_EQ(s->needPassword, c.needPassword);
        EXPECT_EQ(s->players, c.players);
    }
}

TEST(ServerStatusParse, TheTextsShowEveryField) {
    auto s = ParseServerStatus(kEngineAnswer + "12 40 \"Lefty\"\n0 999 \"Slow\"\n");
    ASSERT_TRUE(s);
    s->ping = 23;
    EXPECT_EQ(StatusSummary(*s), "status box, testdm, 2/8, 23 ms");
    EXPECT_EQ(StatusBrief(*s), "23 ms  2/8");
    EXPECT_EQ(StatusDetails(*s), "Host name: status box\nMap: testdm\nGame: baseq2\nPlayers: 2/8\n"
                                 "Ping: 23 ms\n  Lefty: 12 frags, 40 ms\n  Slow: 0 frags, 999 ms");
    s->needPassword = true;
    s->players.clear();
    EXPECT_EQ(StatusDetails(*s), "Host name: status box\nMap: testdm\nGame: baseq2\nPlayers: 0/8\n"
                                 "Ping: 23 ms\nPassword needed");
    ServerStatus silent;
    EXPECT_EQ(StatusSummary(silent), "no answer");
    EXPECT_EQ(StatusBrief(silent), "no answer");
    EXPECT_EQ(StatusDetails(silent), "no answer");
    EXPECT_EQ(ServerStatusQuery(), kOob + "status\n");
}

TEST(ServerStatusAddress, NamesLiteralsAndPorts) {
    const struct {
        const char* text;
        std::string host;
        int port;
    } cases[] = {
        {"quake.example.org", "quake.example.org", 27910},
        {"quake.example.org:27911", "quake.example.org", 27911},
        {"  10.0.0.9:1 ", "10.0.0.9", 1},
        {"10.0.0.9", "10.0.0.9", 27910},
        {"[::1]:27931", "::1", 27931},
        {"[fe80::1%eth0]", "fe80::1%eth0", 27910},
        {"2001:db8::7", "2001:db8::7", 27910},
        {"host:65535", "host", 65535},
        {"host:65536", "host", 0},
        {"host:", "host", 0},
        {"host:27x", "host", 0},
        {":27910", "", 0},
        {"[::1]x", "", 0},
        {"[::1", "", 0},
        {"[]:1", "", 0},
        {"", "", 0},
        {"   ", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ServerAddress a = SplitServerAddress(c.text);
        EXPECT_EQ(a.port, c.port);
        if (c.port != 0) {
            EXPECT_EQ(a.host, c.host);
        }
    }
}

struct StatusClientTest : ::testing::Test {
    FakeStatusNetwork net;
    ServerStatusClient client{net};
    std::map<std::string, ServerStatus> answers;
    std::map<std::string, std::int64_t> answeredAt;

    void Ask(const std::string& address, std::int64_t delay = 0) {
        client.Ask(
            address,
            [this, address](const ServerStatus& s) {
                EXPECT_FALSE(answers.contains(address)) << "answered twice: " << address;
                answers[address] = s;
                answeredAt[address] = net.now;
            },
            delay);
    }
    void Serve(const std::string& address, int port, std::int64_t delay, int lose = 0,
               const std::string& host = "status box") {
        std::string info = "\\hostname\\" + host + "\\mapname\\testdm\\maxclients\\8\n";
        net.servers[{address, port}] = {kOob + "print\n" + info, delay, lose};
    }
};

TEST_F(StatusClientTest, AnAnswerCarriesItsRoundTrip) {
    Serve("127.0.0.1", 27910, 37);
    Ask("127.0.0.1");
    net.RunUntil(5000);
    ASSERT_TRUE(answers["127.0.0.1"].answered);
    EXPECT_EQ(answers["127.0.0.1"].hostName, "status box");
    EXPECT_EQ(answers["127.0.0.1"].ping, 37);
    EXPECT_EQ(answeredAt["127.0.0.1"], 37);
    ASSERT_EQ(net.sent.size(), 1u);
    EXPECT_EQ(net.sent[0].bytes, kOob + "status\n");
    EXPECT_EQ(client.Pending(), 0);
}

TEST_F(StatusClientTest, ALostQueryIsSentOnceMoreAndTheRetryIsTimed) {
    Serve("10.0.0.2", 27910, 20, /*lose=*/1);
    Ask("10.0.0.2:27910");
    net.RunUntil(5000);
    auto sends = net.SentTo("10.0.0.2", 27910);
    ASSERT_EQ(sends.size(), 2u);
    EXPECT_EQ(sends[0].at, 0);
    EXPECT_EQ(sends[1].at, ServerStatusClient::kRetryMs);
    EXPECT_EQ(answers["10.0.0.2:27910"].ping, 20);
    EXPECT_EQ(answeredAt["10.0.0.2:27910"], ServerStatusClient::kRetryMs + 20);
}

TEST_F(StatusClientTest, ASilentServerIsGivenUpAfterTwoQueries) {
    Ask("10.0.0.3:27999");
    net.RunUntil(1499);
    EXPECT_TRUE(answers.empty());
    net.RunUntil(10000);
    EXPECT_FALSE(answers["10.0.0.3:27999"].answered);
    EXPECT_EQ(answeredAt["10.0.0.3:27999"], ServerStatusClient::kGiveUpMs);
    EXPECT_EQ(net.SentTo("10.0.0.3", 27999).size(), 2u);
    EXPECT_EQ(net.sent.size(), 2u);
}

TEST_F(StatusClientTest, AnswersOutOfOrderReachTheirOwnServers) {
    Serve("10.0.0.1", 27910, 300, 0, "slow");
    Serve("10.0.0.1", 27911, 10, 0, "same host, other port");
    Serve("10.0.0.5", 27910, 90, 0, "middle");
    net.names["fast.example.org"] = "10.0.0.1";
    Ask("10.0.0.1");
    Ask("fast.example.org:27911");
    Ask("10.0.0.5");
    net.RunUntil(5000);
    EXPECT_EQ(answers["10.0.0.1"].hostName, "slow");
    EXPECT_EQ(answers["10.0.0.1"].ping, 300);
    EXPECT_EQ(answers["fast.example.org:27911"].hostName, "same host, other port");
    EXPECT_EQ(answers["fast.example.org:27911"].ping, 10);
    EXPECT_EQ(answers["10.0.0.5"].hostName, "middle");
    EXPECT_LT(answeredAt["fast.example.org:27911"], answeredAt["10.0.0.5"]);
    EXPECT_LT(answeredAt["10.0.0.5"], answeredAt["10.0.0.1"]);
}

TEST_F(StatusClientTest, StrangersAndOtherDatagramsAreNotAnswers) {
    Ask("10.0.0.7");
    net.Deliver(5, "10.0.0.8", 27910, kEngineAnswer); // nobody asked it
    net.Deliver(6, "10.0.0.7", 27911, kEngineAnswer); // another port
    net.Deliver(7, "10.0.0.7", 27910, kOob + "print\n"); // empty, but a status answer
    net.RunUntil(5000);
    ASSERT_TRUE(answers["10.0.0.7"].answered);
    EXPECT_EQ(answeredAt["10.0.0.7"], 7);
    EXPECT_EQ(answers["10.0.0.7"].hostName, "");
}

TEST_F(StatusClientTest, ADatagramThatIsNoStatusLeavesTheQueryWaiting) {
    Ask("10.0.0.7");
    net.Deliver(5, "10.0.0.7", 27910, "garbage");
    net.Deliver(8, "10.0.0.7", 27910, kOob + "info\nx\n");
    net.Deliver(700, "10.0.0.7", 27910, kEngineAnswer);
    net.RunUntil(5000);
    ASSERT_TRUE(answers["10.0.0.7"].answered);
    EXPECT_EQ(answeredAt["10.0.0.7"], 700);
    // The retry at 500 ms was the last query sent before the answer.
    EXPECT_EQ(answers["10.0.0.7"].ping, 700 - ServerStatusClient::kRetryMs);
}

TEST_F(StatusClientTest, NamesAndAddressesThatLeadNowhere) {
    net.lookupDelay = 40;
    Ask("nowhere.invalid");
    Ask("host:99999");
    Ask("");
    net.RunUntil(0);
    EXPECT_FALSE(answers[""].answered);
    EXPECT_FALSE(answers["host:99999"].answered);
    EXPECT_EQ(answeredAt["host:99999"], 0);
    net.RunUntil(5000);
    EXPECT_FALSE(answers["nowhere.invalid"].answered);
    EXPECT_EQ(answeredAt["nowhere.invalid"], 40);
    EXPECT_TRUE(net.sent.empty());
}

TEST_F(StatusClientTest, ASlowLookUpCountsAgainstTheTimeLimit) {
    net.lookupDelay = 1600;
    Serve("10.0.0.9", 27910, 1);
    net.names["slow.example.org"] = "10.0.0.9";
    Ask("slow.example.org");
    net.RunUntil(5000);
    EXPECT_FALSE(answers["slow.example.org"].answered);
    EXPECT_EQ(answeredAt["slow.example.org"], ServerStatusClient::kGiveUpMs);
    EXPECT_TRUE(net.sent.empty());
}

TEST_F(StatusClientTest, ACancelledQueryIsNeverAnsweredAndADelayedOneWaits) {
    Serve("10.0.0.1", 27910, 5);
    int ticket = client.Ask("10.0.0.1", [](const ServerStatus&) { ADD_FAILURE() << "cancelled"; });
    client.Cancel(ticket);
    Ask("10.0.0.1", 700);
    net.RunUntil(699);
    EXPECT_TRUE(net.sent.empty());
    net.RunUntil(5000);
    ASSERT_EQ(net.sent.size(), 1u);
    EXPECT_EQ(net.sent[0].at, 700);
    EXPECT_EQ(answeredAt["10.0.0.1"], 705);
    EXPECT_EQ(answers["10.0.0.1"].ping, 5);
}

} // namespace
} // namespace vel
