/*
 * Runs many status queries at once through StatusNetwork's events and never blocks. Ask files a
 * ticketed Query. Start looks up the host, or marks the query failed when the port is 0, and
 * OnResolved sends the first datagram. OnWake starts delayed queries, retries once after kRetryMs,
 * and gives up kGiveUpMs after the asked time. OnReceived matches answers by numeric address and
 * port. Schedule asks the network to wake at the earliest deadline of any query, and Finish runs
 * callbacks only after their queries have left the table.
 */
#include "addressbook/server_status_client.h"

#include "core/text.h"

#include <algorithm>

namespace vel {

namespace {

// Takes one to five digits up to 65535, and anything else yields 0. For example, "27911" gives
// 27911, while "70000", "" and "2a" give 0.
int PortOf(std::string_view digits) {
    if (digits.empty() || digits.size() > 5) return 0;
    int port = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        port = port * 10 + (c - '0');
    }
    return port <= 65535 ? port : 0;
}

} // namespace

// For example, "[::1]:27911" gives "::1" and 27911, and "host:" gives port 0. "[]", ":27910" and
// an empty text give no host.
ServerAddress SplitServerAddress(const std::string& text) {
    std::string t = Trim(text);
    if (t.empty()) return {};
    if (t.front() == '[') {
        size_t close = t.find(']');
        if (close == std::string::npos || close == 1) return {};
        std::string host = t.substr(1, close - 1);
        std::string rest = t.substr(close + 1);
        if (rest.empty()) return {host, ServerStatusClient::kDefaultPort};
        if (rest.front() != ':') return {};
        return {host, PortOf(std::string_view(rest).substr(1))};
    }
    size_t colon = t.find(':');
    if (colon == std::string::npos) return {t, ServerStatusClient::kDefaultPort};
    // More than one colon without brackets is an IPv6 literal, which then has no port.
    if (t.find(':', colon + 1) != std::string::npos) return {t, ServerStatusClient::kDefaultPort};
    if (colon == 0) return {};
    return {t.substr(0, colon), PortOf(std::string_view(t).substr(colon + 1))};
}

ServerStatusClient::ServerStatusClient(StatusNetwork& net) : net_(net) {
    net_.Resolved = [this](int id, const std::string& a) { OnResolved(id, a); };
    net_.Received = [this](const std::string& a, int port, std::string_view bytes) {
        OnReceived(a, port, bytes);
    };
    net_.Wake = [this] { OnWake(); };
}

ServerStatusClient::~ServerStatusClient() {
    net_.Resolved = nullptr;
    net_.Received = nullptr;
    net_.Wake = nullptr;
}

// A delayed query is not started here, and only a later wake starts it. The give-up time counts
// from asked, so a delay does not shorten the wait.
int ServerStatusClient::Ask(const std::string& address, Done done, std::int64_t delayMs) {
    int ticket = nextTicket_++;
    Query& q = queries_[ticket];
    q.where = SplitServerAddress(address);
    q.asked = net_.NowMs() + std::max<std::int64_t>(delayMs, 0);
    q.done = std::move(done);
    if (delayMs <= 0) Start(ticket, q);
    Schedule();
    return ticket;
}

void ServerStatusClient::Start(int ticket, Query& q) {
    q.started = true;
    // A failed query is not finished here. Schedule makes the next wake due at once, so done never
    // runs inside Ask.
    if (q.where.port == 0)
        q.failed = true;
    else
        net_.Resolve(ticket, q.where.host);
}

// A look-up result or answer that arrives later finds no query and is dropped.
void ServerStatusClient::Cancel(int ticket) {
    queries_.erase(ticket);
    Schedule();
}

void ServerStatusClient::SendQuery(Query& q) {
    std::int64_t now = net_.NowMs();
    // firstSent fixes when the retry falls due, and lastSent is the start of the ping.
    if (q.firstSent < 0) q.firstSent = now;
    q.lastSent = now;
    net_.Send(q.numeric, q.where.port, ServerStatusQuery());
}

void ServerStatusClient::OnResolved(int id, const std::string& numeric) {
    auto it = queries_.find(id);
    // Results for cancelled tickets, and further results once an address is known, are ignored. An
    // empty result means the look-up failed.
    if (it == queries_.end() || !it->second.numeric.empty()) return;
    if (numeric.empty()) {
        it->second.failed = true;
    } else {
        it->second.numeric = numeric;
        SendQuery(it->second);
    }
    Schedule();
}

void ServerStatusClient::OnReceived(const std::string& numeric, int port, std::string_view bytes) {
    std::optional<ServerStatus> answer;
    Finished finished;
    std::int64_t now = net_.NowMs();
    // One datagram finishes every query sent to that address and port, for example two aliases for
    // one server. It is parsed once for all of them.
    for (auto it = queries_.begin(); it != queries_.end();) {
        const Query& q = it->second;
        if (q.lastSent < 0 || q.numeric != numeric || q.where.port != port) {
            ++it;
            continue;
        }
        if (!answer) answer = ParseServerStatus(bytes);
        if (!answer) return; // not a status answer: the query waits on
        ServerStatus s = *answer;
        // There is no way to tell which of two sends a server answers; the later one is taken,
        // as a retry is sent when the first was lost.
        s.ping = static_cast<int>(std::clamp<std::int64_t>(now - q.lastSent, 0, 1 << 30));
        finished.emplace_back(std::move(it->second.done), std::move(s));
        it = queries_.erase(it);
    }
    if (finished.empty()) return;
    Schedule();
    Finish(std::move(finished));
}

void ServerStatusClient::OnWake() {
    std::int64_t now = net_.NowMs();
    Finished finished;
    for (auto it = queries_.begin(); it != queries_.end();) {
        Query& q = it->second;
        if (!q.started) {
            if (now >= q.asked) Start(it->first, q);
            ++it;
            continue;
        }
        // For example, a query asked at 1000 and first sent at 1100 is retried at 1600 and given
        // up at 2500, with an unanswered status.
        if (q.failed || now - q.asked >= kGiveUpMs) {
            finished.emplace_back(std::move(q.done), ServerStatus{});
            it = queries_.erase(it);
            continue;
        }
        if (q.firstSent >= 0 && !q.retried && now - q.firstSent >= kRetryMs) {
            q.retried = true;
            SendQuery(q);
        }
        ++it;
    }
    Schedule();
    Finish(std::move(finished));
}

void ServerStatusClient::Schedule() {
    if (queries_.empty()) return;
    std::int64_t next = INT64_MAX;
    for (const auto& [ticket, q] : queries_) {
        // With nothing pending, no wake is requested.
        std::int64_t due = q.failed || !q.started ? q.asked : q.asked + kGiveUpMs;
        if (q.firstSent >= 0 && !q.retried) due = std::min(due, q.firstSent + kRetryMs);
        next = std::min(next, due);
    }
    net_.WakeAt(next);
}

void ServerStatusClient::Finish(Finished finished) {
    for (auto& [done, status] : finished)
        if (done) done(status);
}

} // namespace vel
