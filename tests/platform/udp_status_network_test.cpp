// The status client over real UDP sockets on the loopback address: servers played by sockets
// of the test on ports 27930 to 27936, some of them silent. (27939 is the real server's, in the
// end-to-end test, which may run at the same time.)

#include "addressbook/server_status_client.h"
#include "platform/posix/udp_status_network.h"
#include "support/loopback_servers.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace vel {
namespace {

using test::kOob;
using test::LoopbackServers;

// Qt timers and sockets need a QCoreApplication, so one is created only if none exists; argc and
// argv are members because the application keeps referring to them while it lives.
struct UdpStatusTest : ::testing::Test {
    int argc = 1;
    char name[8] = "test";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QCoreApplication> app;
    UdpStatusTest() {
        if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // Runs the event loop until `done` holds, or ten seconds at most.
    static void RunUntil(const std::function<bool()>& done) {
        QEventLoop loop;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            if (done()) loop.quit();
        });
        check.start(10);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
    }
};

// Ports 27930 to 27932 answer with a status line and one player line; 27933 to 27935 get empty
// answers and stay silent. Every Ask must call back exactly once: answered servers with a ping
// below one retry interval and a single query, silent ones unanswered.
TEST_F(UdpStatusTest, SixLoopbackServersHalfSilentAreAllAnswered) {
    std::map<int, std::string> answers;
    for (int port = 27930; port <= 27935; ++port)
        answers[port] = port < 27933 ? kOob + "print\n\\hostname\\port " + std::to_string(port) +
                                           "\\mapname\\testdm\\maxclients\\8\n3 7 \"Lefty\"\n"
                                     : "";
    LoopbackServers servers(answers);
    ASSERT_EQ(servers.FailedPort(), 0) << "a test port is taken";
    UdpStatusNetwork net;
    ServerStatusClient client(net);
    std::map<int, ServerStatus> got;
    for (int port = 27930; port <= 27935; ++port)
        client.Ask("127.0.0.1:" + std::to_string(port),
                   [&got, port](const ServerStatus& s) { got[port] = s; });
    RunUntil([&] { return got.size() == 6; });
    ASSERT_EQ(got.size(), 6u);
    for (int port = 27930; port <= 27935; ++port) {
        SCOPED_TRACE(port);
        const ServerStatus& s = got[port];
        if (port < 27933) {
            ASSERT_TRUE(s.answered);
            EXPECT_EQ(s.hostName, "port " + std::to_string(port));
            EXPECT_EQ(s.map, "testdm");
            EXPECT_EQ(s.players, (std::vector<ServerPlayer>{{"Lefty", 3, 7}}));
            EXPECT_GE(s.ping, 0);
            EXPECT_LT(s.ping, ServerStatusClient::kRetryMs);
            EXPECT_EQ(servers.Queries(port), 1);
        } else {
            EXPECT_FALSE(s.answered);
            EXPECT_EQ(servers.Queries(port), 2); // the query and its one retry
        }
    }
}

// Pieces of 55 bytes grow the answer past 60000 bytes, so it is received whole only if the read
// buffer takes a datagram of that size.
TEST_F(UdpStatusTest, ADatagramLongerThanAnyServerSendsIsReadWhole) {
    std::string answer = kOob + "print\n\\hostname\\long\\mapname\\testdm";
    while (answer.size() < 60000)
        answer += "\\key\\" + std::string(50, 'v');
    answer += "\\maxclients\\8\n";
    LoopbackServers servers({{27936, answer}});
    ASSERT_EQ(servers.FailedPort(), 0) << "a test port is taken";
    UdpStatusNetwork net;
    ServerStatusClient client(net);
    std::optional<ServerStatus> got;
    client.Ask("127.0.0.1:27936", [&got](const ServerStatus& s) { got = s; });
    RunUntil([&] { return got.has_value(); });
    ASSERT_TRUE(got && got->answered);
    EXPECT_EQ(got->hostName, "long");
    EXPECT_EQ(got->maxPlayers, 8);
}

// Resolve must not call Resolved before it returns, not even for a literal; all four results
// arrive from the event loop. "0:0::1" comes back in the short form "::1", and localhost may
// resolve to either address family.
TEST_F(UdpStatusTest, NamesAndLiteralsResolveLaterNeverInsideTheCall) {
    UdpStatusNetwork net;
    std::map<int, std::string> resolved;
    net.Resolved = [&resolved](int id, const std::string& a) { resolved[id] = a; };
    const std::pair<const char*, const char*> cases[] = {
        {"127.0.0.1", "127.0.0.1"},
        {"::1", "::1"},
        {"0:0::1", "::1"},
        {"localhost", "127.0.0.1"},
    };
    int id = 0;
    for (const auto& c : cases)
        net.Resolve(++id, c.first);
    EXPECT_TRUE(resolved.empty());
    RunUntil([&] { return resolved.size() == std::size(cases); });
    id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        ++id;
        if (std::string(c.first) == "localhost")
            EXPECT_TRUE(resolved[id] == "127.0.0.1" || resolved[id] == "::1") << resolved[id];
        else
            EXPECT_EQ(resolved[id], c.second);
    }
}

} // namespace
} // namespace vel
