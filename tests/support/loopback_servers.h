/*
 * Runs one UDP socket per requested port on the loopback address, with a single background thread
 * that polls them all, counts well-formed status queries per port and replies with that port's
 * answer. The constructor binds the sockets before it starts the thread. The destructor joins the
 * thread before closing the sockets, so the thread never polls a closed descriptor. Query counts
 * are the only state the test thread reads while serving runs, and a mutex guards them.
 */
#pragma once
// Quake 2 servers played by UDP sockets on 127.0.0.1: each counts the status queries it gets
// and, when given an answer, sends it back (the answer "" stays silent).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vel::test {

const std::string kOob("\xff\xff\xff\xff", 4);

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
                // A port that cannot be bound is skipped and remembered. Only the last such port
                // is kept, and the value stays 0 when every bind succeeds.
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
        for (const auto& [fd, port] : fds_)
            close(fd);
    }
    int FailedPort() const { return failed_; }
    int Queries(int port) {
        std::lock_guard<std::mutex> hold(lock_);
        return queries_[port];
    }

  private:
    void Serve() {
        std::vector<pollfd> polls;
        for (const auto& [fd, port] : fds_)
            polls.push_back({fd, POLLIN, 0});
        while (!stop_) {
            // The 20 ms timeout lets the loop notice stop_ within about that long after the
            // destructor sets it.
            if (poll(polls.data(), polls.size(), 20) <= 0) continue;
            for (const pollfd& p : polls) {
                if (!(p.revents & POLLIN)) continue;
                char buffer[2048];
                sockaddr_storage from{};
                socklen_t len = sizeof from;
                ssize_t n = recvfrom(p.fd, buffer, sizeof buffer, 0,
                                     reinterpret_cast<sockaddr*>(&from), &len);
                int port = fds_[p.fd];
                // Anything other than exactly kOob followed by "status\n" is neither counted nor
                // answered.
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

} // namespace vel::test
