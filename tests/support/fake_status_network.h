#pragma once
// The status client's network as a small simulation on a fake clock: servers that answer after
// a delay (or never), look-ups that take their time, and the wake-ups the client asks for.

#include "core/status_network.h"

#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vel::test {

class FakeStatusNetwork : public StatusNetwork {
  public:
    struct Server {
        std::string answer;     // empty: silent
        std::int64_t delay = 0; // round trip
        int lose = 0;           // queries dropped before the first that is answered
    };
    struct Datagram {
        std::int64_t at = 0;
        std::string address;
        int port = 0;
        std::string bytes;
    };

    std::int64_t now = 0;
    std::map<std::string, std::string>
        names; // host name -> address; literals resolve to themselves
    std::int64_t lookupDelay = 0;
    std::map<std::pair<std::string, int>, Server> servers;
    std::vector<Datagram> sent;

    std::int64_t NowMs() override { return now; }
    void Resolve(int id, const std::string& host) override {
        auto found = names.find(host);
        bool literal = host.find_first_not_of("0123456789.:abcdef") == std::string::npos;
        lookups_.push_back({now + lookupDelay, id,
                            found != names.end() ? found->second
                            : literal            ? host
                                                 : ""});
    }
    bool Send(const std::string& address, int port, const std::string& bytes) override {
        sent.push_back({now, address, port, bytes});
        auto s = servers.find({address, port});
        if (s != servers.end() && !s->second.answer.empty()) {
            if (s->second.lose > 0)
                --s->second.lose;
            else
                Deliver(now + s->second.delay, address, port, s->second.answer);
        }
        return true;
    }
    void WakeAt(std::int64_t ms) override { wake_ = ms; }

    // A datagram arriving from that address at that moment.
    void Deliver(std::int64_t at, const std::string& address, int port, const std::string& bytes) {
        incoming_.push_back({at, address, port, bytes});
    }
    std::vector<Datagram> SentTo(const std::string& address, int port) const {
        std::vector<Datagram> out;
        for (const auto& d : sent)
            if (d.address == address && d.port == port) out.push_back(d);
        return out;
    }

    // Runs every event due up to and including that moment, in the order of their times.
    void RunUntil(std::int64_t until) {
        for (;;) {
            std::int64_t next = wake_ >= 0 ? wake_ : LLONG_MAX;
            for (const auto& l : lookups_)
                next = std::min(next, l.at);
            for (const auto& d : incoming_)
                next = std::min(next, d.at);
            if (next > until) break;
            now = std::max(now, next);
            if (RunLookup() || RunDatagram()) continue;
            wake_ = -1;
            if (Wake) Wake();
        }
        now = std::max(now, until);
    }

  private:
    struct Lookup {
        std::int64_t at;
        int id;
        std::string address;
    };
    bool RunLookup() {
        for (size_t i = 0; i < lookups_.size(); ++i)
            if (lookups_[i].at <= now) {
                Lookup l = lookups_[i];
                lookups_.erase(lookups_.begin() + static_cast<long>(i));
                if (Resolved) Resolved(l.id, l.address);
                return true;
            }
        return false;
    }
    bool RunDatagram() {
        auto first = std::min_element(incoming_.begin(), incoming_.end(),
                                      [](const auto& a, const auto& b) { return a.at < b.at; });
        if (first == incoming_.end() || first->at > now) return false;
        Datagram d = *first;
        incoming_.erase(first);
        if (Received) Received(d.address, d.port, d.bytes);
        return true;
    }

    std::vector<Lookup> lookups_;
    std::vector<Datagram> incoming_;
    std::int64_t wake_ = -1;
};

} // namespace vel::test
