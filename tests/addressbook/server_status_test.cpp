/*
 * Exercises the server status code three ways. ParseServerStatus turns one datagram into an
 * optional ServerStatus, which StatusSummary, StatusBrief and StatusDetails render as text.
 * SplitServerAddress splits typed text into a host and a port. ServerStatusClient runs over
 * FakeStatusNetwork's simulated clock, where it sends queries, retries, gives up, cancels, and
 * matches each answer to the server that was asked. The client tests register fake servers with
 * Serve, ask through Ask, advance time with RunUntil, then read back the recorded answers and the
 * log of sent datagrams.
 */
#include "addressbook/server_status.h"
#include "addressbook/server_status_client.h"
#include "support/fake_status_network.h"

#include <gtest/gtest.h>

namespace vel {
namespace {

using test::FakeStatusNetwork;

// Four 0xff bytes that open every query and answer built here; a datagram without them, or cut
// inside them, parses to no answer at all.
const std::string kOob("\xff\xff\xff\xff", 4);
// Captured from the dedicated server in ../shared/engine on testdm with the host name
// "status box" and eight clients.
const std::string kEngineInfo =
    "\\cheats\\0\\coop\\0\\deathmatch\\1\\dmflags\\16\\fraglimit\\0\\gamedate\\Dec 13 "
    "2026\\gamename\\baseq2\\hostname\\status box\\mapname\\testdm\\maxclients\\8\\maxspectators"
    "\\4\\needpass\\0\\protocol\\34\\singleplayer\\0\\timelimit\\0\\version\\8.71pre x86_64 Dec "
    "13 2026 Linux\n";
// A full answer as a server sends it: the prefix, the print line, then the info line, with no
// player lines after it.
const std::string kEngineAnswer = kOob + "print\n" + kEngineInfo;

// Builds count filler key/value pairs, e.g. Keys(2) gives \k0\v\k1\v, so a real key can be pushed
// thousands of pairs down the info line.
std::string Keys(int count) {
    std::string s;
    for (int i = 0; i < count; ++i)
        s += "\\k" + std::to_string(i) + "\\v";
    return s;
}

// The fields read, in one line: host|map|game|maximum|password|players as "name frags ping;".
std::string Fields(const std::optional<ServerStatus>& s) {
    // A rejected datagram comes back as an empty optional and is shown as this fixed text, so the
    // case tables can expect it as a plain string.
    if (!s) return "not an answer";
    std::string out = s->hostName + "|" + s->map + "|" + s->game + "|" +
                      std::to_string(s->maxPlayers) + "|" + (s->needPassword ? "1" : "0") + "|";
    // Players keep the parser's order and each ends in a semicolon, so an answer with no players
    // ends at the bar after the password flag.
    for (const auto& p : s->players)
        out += p.name + " " + std::to_string(p.frags) + " " + std::to_string(p.ping) + ";";
    return out;
}

TEST(ServerStatusParse, RealAndDamagedAnswers) {
    const std::string print = kOob + "print\n";
    // Each case pairs a datagram with the expected Fields line; absent keys read as empty text or
    // zero, e.g. the header alone gives |||0|0|. A maxclients past int range is held at
    // 2147483647, 8abc reads as 8, a needpass of yes reads as 0, and a player line needs both
    // numbers before its name.
    const struct {
        const char* what;
        std::string datagram;
        std::string fields;
    } cases[] = {
        {"the engine's own answer", kEngineAnswer, "status box|testdm|baseq2|8|0|"},
        {"players, one per line", kEngineAnswer + "12 40 \"Lefty\"\n-3 999 \"two words\"\n",
         "status box|testdm|baseq2|8|0|Lefty 12 40;two words -3 999;"},
        {"a mod's game and a password",
         print + "\\hostname\\ctf\\game\\ctf\\gamename\\baseq2\\needpass\\1\\maxclients\\16\n",
         "ctf||ctf|16|1|"},
        {"no header", kEngineInfo, "not an answer"},
        {"another command", kOob + "info\nstatus box testdm 0/8\n", "not an answer"},
        {"header only", print, "|||0|0|"},
        {"cut inside the header", kOob + "pri", "not an answer"},
        {"cut inside a key", print + "\\hostname\\box\\mapna", "box|||0|0|"},
        {"a key without its value", print + "\\mapname", "|||0|0|"},
        {"no backslash at all", print + "hostname box mapname testdm\n", "|||0|0|"},
        {"thousands of keys", print + Keys(5000) + "\\hostname\\late\n", "late|||0|0|"},
        {"the first of a repeated key counts", print + "\\mapname\\q2dm1\\mapname\\q2dm2\n",
         "|q2dm1||0|0|"},
        {"control characters dropped",
         print + std::string("\\hostname\\a\rb\x01"
                             "c\x7f"
                             "d\tE\n3 5 \"n\x1bm\"\n"),
         "abcdE|||0|0|nm 3 5;"},
        {"coloured bytes lose their high bit", print + "\\hostname\\\xc7\xf2\xe5\xe5\xee box\n",
         "Green box|||0|0|"},
        {"UTF-8 kept as it is", print + "\\hostname\\Sm\xc3\xb6rg\xc3\xa5sbord\n",
         "Sm\xc3\xb6rg\xc3\xa5sbord|||0|0|"},
        {"numbers held to int", print + "\\maxclients\\99999999999999999999\n1 2 \"x\"\n",
         "|||2147483647|0|x 1 2;"},
        {"a number with garbage after it", print + "\\maxclients\\8abc\\needpass\\yes\n",
         "|||8|0|"},
        {"broken player lines skipped, unquoted name kept",
         print + "\\maxclients\\4\nfrags ping \"x\"\n7\n\n4 50 plain name\n5 6 \"open\n",
         "|||4|0|plain name 4 50;\"open 5 6;"},
        {"no line ending after the players", print + "\\maxclients\\2\n0 10 \"a\"",
         "|||2|0|a 0 10;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = ParseServerStatus(c.datagram);
        EXPECT_EQ(Fields(s), c.fields);
        // Every accepted datagram must come back marked answered, whatever it held; a rejected one
        // is an empty optional, never an unanswered status.
        EXPECT_TRUE(!s || s->answered);
    }
}

TEST(ServerStatusParse, TheTextsShowEveryField) {
    // Two player lines give the 2 in 2/8; ping is set by hand, so the same 23 ms must show in all
    // three texts.
    auto s = ParseServerStatus(kEngineAnswer + "12 40 \"Lefty\"\n0 999 \"Slow\"\n");
    ASSERT_TRUE(s);
    s->ping = 23;
    EXPECT_EQ(StatusSummary(*s), "status box, testdm, 2/8, 23 ms");
    EXPECT_EQ(StatusBrief(*s), "23 ms  2/8");
    EXPECT_EQ(StatusDetails(*s), "Host name: status box\nMap: testdm\nGame: baseq2\nPlayers: 2/8\n"
                                 "Ping: 23 ms\n  Lefty: 12 frags, 40 ms\n  Slow: 0 frags, 999 ms");
    // With the password flag set and no players, the details drop the player lines and end with
    // the password line instead.
    s->needPassword = true;
    s->players.clear();
    EXPECT_EQ(StatusDetails(*s), "Host name: status box\nMap: testdm\nGame: baseq2\nPlayers: 0/8\n"
                                 "Ping: 23 ms\nPassword needed");
    // A default ServerStatus counts as unanswered, and each text then collapses to no answer
    // instead of showing empty fields.
    ServerStatus silent;
    EXPECT_EQ(StatusSummary(silent), "no answer");
    EXPECT_EQ(StatusBrief(silent), "no answer");
    EXPECT_EQ(StatusDetails(silent), "no answer");
    // The query the client sends is the same prefix followed by status and a newline.
    EXPECT_EQ(ServerStatusQuery(), kOob + "status\n");
}

TEST(ServerStatusAddress, NamesLiteralsAndPorts) {
    // Without a port, 27910 is used. Brackets hold an IPv6 literal, and a bare text with several
    // colons is taken whole as the host. A port out of range, empty or not numeric, an empty host,
    // or broken brackets all give port 0.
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
        // Port 0 marks text that cannot be used, so its host is not checked.
        if (c.port != 0) {
            EXPECT_EQ(a.host, c.host);
        }
    }
}

// Records each callback's status under the address text as it was asked, and the fake clock time
// it arrived, so tests can check both content and timing.
struct StatusClientTest : ::testing::Test {
    FakeStatusNetwork net;
    ServerStatusClient client{net};
    std::map<std::string, ServerStatus> answers;
    std::map<std::string, std::int64_t> answeredAt;

    void Ask(const std::string& address, std::int64_t delay = 0) {
        client.Ask(
            address,
            [this, address](const ServerStatus& s) {
                // A second callback for the same address fails the test.
                EXPECT_FALSE(answers.contains(address)) << "answered twice: " << address;
                answers[address] = s;
                answeredAt[address] = net.now;
            },
            delay);
    }
    // Registers a fake server at address and port that answers with a short info line naming host,
    // after delay ms; lose is the number of queries the fake drops first, as the retry test's two
    // sends show.
    void Serve(const std::string& address, int port, std::int64_t delay, int lose = 0,
               const std::string& host = "status box") {
        std::string info = "\\hostname\\" + host + "\\mapname\\testdm\\maxclients\\8\n";
        net.servers[{address, port}] = {kOob + "print\n" + info, delay, lose};
    }
};

// With a 37 ms server delay and the query sent at time 0, both the arrival time and the measured
// ping are 37.
TEST_F(StatusClientTest, AnAnswerCarriesItsRoundTrip) {
    Serve("127.0.0.1", 27910, 37);
    Ask("127.0.0.1");
    net.RunUntil(5000);
    ASSERT_TRUE(answers["127.0.0.1"].answered);
    EXPECT_EQ(answers["127.0.0.1"].hostName, "status box");
    EXPECT_EQ(answers["127.0.0.1"].ping, 37);
    EXPECT_EQ(answeredAt["127.0.0.1"], 37);
    // A single query leaves when the first one is answered, and nothing stays pending afterwards.
    ASSERT_EQ(net.sent.size(), 1u);
    EXPECT_EQ(net.sent[0].bytes, kOob + "status\n");
    EXPECT_EQ(client.Pending(), 0);
}

TEST_F(StatusClientTest, ALostQueryIsSentOnceMoreAndTheRetryIsTimed) {
    // The first query is lost, so a retry leaves at kRetryMs; the ping of 20 is measured from the
    // retry, and the answer arrives at kRetryMs + 20.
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
    // No server is registered here. At 1499 ms the query is still waiting; the unanswered status
    // arrives at kGiveUpMs, after exactly two sends.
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
    // Datagrams from an unasked host or from another port are ignored; the header-only answer at 7
    // ms from the right host and port counts, though it carries no fields.
    Ask("10.0.0.7");
    net.Deliver(5, "10.0.0.8", 27910, kEngineAnswer);    // nobody asked it
    net.Deliver(6, "10.0.0.7", 27911, kEngineAnswer);    // another port
    net.Deliver(7, "10.0.0.7", 27910, kOob + "print\n"); // empty, but a status answer
    net.RunUntil(5000);
    ASSERT_TRUE(answers["10.0.0.7"].answered);
    EXPECT_EQ(answeredAt["10.0.0.7"], 7);
    EXPECT_EQ(answers["10.0.0.7"].hostName, "");
}

TEST_F(StatusClientTest, ADatagramThatIsNoStatusLeavesTheQueryWaiting) {
    // Neither the garbage nor a reply to another command ends the wait; only the answer at 700 ms
    // does, after the retry has gone out.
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
    // An unknown name fails once the fake lookup finishes at 40 ms. An unusable port or empty text
    // fails at once, at time 0. No query is sent for any of them.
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
    // The lookup takes 1600 ms and nothing is sent, so the give-up at kGiveUpMs comes before the
    // name resolves; the 1 ms server is never queried.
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
    // The cancelled ticket's callback must never run. The delayed ask sends nothing before 700 ms,
    // and its answer at 705 gives a ping of 5, measured from the delayed send. The single entry in
    // net.sent shows the cancelled ask sent nothing.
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
