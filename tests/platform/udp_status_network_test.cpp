// The status client over real UDP sockets on the loopback address: servers played by sockets
// of the test on ports 27930 to 27936, some of them silent. (27939 is the real server's, in the
// end-to-end test, which may run at the same time.)

#include "addressbook/server_status_client.h"
#include "platform/posix/udp_status_network.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace vel {
namespace {

const std::string kOob("\xff\xff\xff\xff", 4);

// Sockets bound on 127.0.0.1 that count the queries they get; those given an answer send it
// back (the answer "" stays silent).
class LoopbackServers {
  public:
    explicit LoopbackServers(std::map<int, std::string> answers) : answers_(std::move(answers)) {
        for (const auto& [port, answer] : answers_) {
            int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(static_cast<uint16_t>(port));
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
                close(fd);
                failed_ = port;
                continue;
            }
            fds_[fd] = port;
        }
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackServers() {
        stop_ = true;
        thread_.join();
        for (const auto& [fd, port] : fds_) close(fd);
    }
    int FailedPort() const { return failed_; }
    int Queries(int port) {
        std::lock_guard<std::mutex> hold(lock_);
        return queries_[port];
    }

  private:
    void Serve() {
        std::vector<pollfd> polls;
        for (const auto& [fd, port] : fds_) polls.push_back({fd, POLLIN, 0});
        while (!stop_) {
            if (poll(polls.data(), polls.size(), 20) <= 0) continue;
            for (const pollfd& p : polls) {
                if (!(p.revents & POLLIN)) continue;
                char buffer[2048];
                sockaddr_storage from{};
                socklen_t len = sizeof from;
                ssize_t n = recvfrom(p.fd, buffer, sizeof buffer, 0,
                                     reinterpret_cast<sockaddr*>(&from), &len);
                int port = fds_[p.fd];
                if (n < 0 || std::string(buffer, static_cast<size_t>(n)) != kOob + "status\n")
                    continue;
                {
                    std::lock_guard<std::mutex> hold(lock_);
                    ++queries_[port];
                }
                const std::string& answer = answers_[port];
                if (!answer.empty())
                    sendto(p.fd, answer.data(), answer.size(), 0,
                           reinterpret_cast<sockaddr*>(&from), len);
            }
        }
    }
    std::map<int, std::string> answers_;
    std::map<int, int> fds_;
    std::map<int, int> queries_;
    std::mutex lock_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    int failed_ = 0;
};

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

TEST_F(UdpStatusTest, ADatagramLongerThanAnyServerSendsIsReadWhole) {
    std::string answer = kOob + "print\n\\hostname\\long\\mapname\\testdm";
    while (answer.size() < 60000) answer += "\\key\\" + std::string(50, 'v');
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

TEST_F(UdpStatusTest, NamesAndLiteralsResolveLaterNeverInsideTheCall) {
    UdpStatusNetwork net;
    std::map<int, std::string> resolved;
    net.Resolved = [&resolved](int id, const std::string& a) { resolved[id] = a; };
    const std::pair<const char*, const char*> cases[] = {
        {"127.0.0.1", "127.0.0.1"}, {"::1", "::1"}, {"0:0::1", "::1"},
        {"localhost", "127.0.0.1"},
    };
    int id = 0;
    for (const auto& c : cases) net.Resolve(++id, c.first);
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
