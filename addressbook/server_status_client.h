#pragma once
// Asks Quake 2 servers for their status, many at once, without ever waiting on the network:
// the platform reports name look-ups, datagrams and the passing of time as events.

#include "addressbook/server_status.h"
#include "core/status_network.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vel {

// Where a player's address text points: a name or literal, and the port.
struct ServerAddress {
    std::string host;
    int port = 0; // 0: the text names no usable place
};

// "name", "name:port", "1.2.3.4:port", "[v6]:port", "[v6]" or a bare IPv6 literal; the port
// is 27910 when none is given.
ServerAddress SplitServerAddress(const std::string& text);

class ServerStatusClient {
  public:
    static constexpr int kDefaultPort = 27910;
    // A query not answered this long after it was sent is sent once more.
    static constexpr std::int64_t kRetryMs = 500;
    // From the moment it is asked, name look-up included.
    static constexpr std::int64_t kGiveUpMs = 1500;

    using Done = std::function<void(const ServerStatus&)>;

    explicit ServerStatusClient(StatusNetwork& net);
    ~ServerStatusClient();
    ServerStatusClient(const ServerStatusClient&) = delete;
    ServerStatusClient& operator=(const ServerStatusClient&) = delete;

    // Asks one server, after `delayMs`; `done` runs exactly once, later, with its answer or
    // "no answer". The returned ticket cancels it.
    int Ask(const std::string& address, Done done, std::int64_t delayMs = 0);
    // `done` will not run.
    void Cancel(int ticket);
    int Pending() const { return static_cast<int>(queries_.size()); }

  private:
    struct Query {
        ServerAddress where;
        std::string numeric;    // once resolved
        std::int64_t asked = 0; // when it starts
        bool started = false;
        std::int64_t firstSent = -1;
        std::int64_t lastSent = -1;
        bool retried = false;
        bool failed = false; // finished as "no answer" at the next wake
        Done done;
    };

    void OnResolved(int id, const std::string& numeric);
    void OnReceived(const std::string& numeric, int port, std::string_view bytes);
    void OnWake();
    void Start(int ticket, Query& q);
    void SendQuery(Query& q);
    void Schedule();
    // Runs the callbacks of finished queries after they left the table, so that a callback may
    // ask or cancel.
    using Finished = std::vector<std::pair<Done, ServerStatus>>;
    void Finish(Finished finished);

    StatusNetwork& net_;
    std::map<int, Query> queries_;
    int nextTicket_ = 1;
};

} // namespace vel
