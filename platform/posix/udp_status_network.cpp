/*
 * Sends and receives UDP datagrams and resolves host names without blocking the Qt event loop.
 * Impl opens one non-blocking socket per address family on the first Send to that family and
 * watches it with a socket notifier, so arriving datagrams reach Received through ReadAll. Resolve
 * answers through Resolved by a queued call, made from a detached thread for names, which reaches
 * the network only through a shared mailbox that the destructor empties. WakeAt arms one
 * single-shot timer that calls Wake.
 */
#include "platform/posix/udp_status_network.h"

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

namespace vel {

namespace {

// The numeric text of an address, as Resolved reports it and Received names a sender.
std::string NumericText(const sockaddr* sa, socklen_t len) {
    char host[NI_MAXHOST];
    // Any failure gives empty text, the same as a look-up that found nothing.
    if (getnameinfo(sa, len, host, sizeof host, nullptr, 0, NI_NUMERICHOST) != 0) return {};
    return host;
}

int PortOf(const sockaddr* sa) {
    if (sa->sa_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in*>(sa)->sin_port);
    // Every family other than IPv4 is read as IPv6; datagrams arrive only on the sockets of these
    // two families.
    return ntohs(reinterpret_cast<const sockaddr_in6*>(sa)->sin6_port);
}

// The first address found for the host; only a literal when `numericOnly`.
std::string Lookup(const std::string& host, bool numericOnly) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_flags = numericOnly ? AI_NUMERICHOST : 0;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return {};
    // Only the first result counts, whatever its family.
    std::string text = NumericText(found->ai_addr, found->ai_addrlen);
    freeaddrinfo(found);
    return text;
}

// What a look-up thread shares with the network: it may finish after the network is gone.
struct LookupMailbox {
    std::mutex lock;
    QObject* receiver = nullptr;
};

} // namespace

struct UdpStatusNetwork::Impl {
    UdpStatusNetwork& net;
    QObject context;
    QTimer timer;
    std::shared_ptr<LookupMailbox> mailbox = std::make_shared<LookupMailbox>();
    int fd4 = -1, fd6 = -1;
    std::unique_ptr<QSocketNotifier> notifier4, notifier6;

    explicit Impl(UdpStatusNetwork& n) : net(n) {
        mailbox->receiver = &context;
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, &context, [this] {
            if (net.Wake) net.Wake();
        });
    }

    ~Impl() {
        {
            // The receiver is cleared under the lock first, so a look-up thread that finishes
            // later finds no one and drops its answer.
            std::lock_guard<std::mutex> hold(mailbox->lock);
            mailbox->receiver = nullptr;
        }
        // The notifiers go before their descriptors are closed, so none is left watching a closed
        // or reused descriptor.
        notifier4.reset();
        notifier6.reset();
        if (fd4 >= 0) close(fd4);
        if (fd6 >= 0) close(fd6);
    }

    // The socket of the family, opened on first use.
    int SocketFor(int family) {
        int& fd = family == AF_INET ? fd4 : fd6;
        if (fd >= 0) return fd;
        fd = socket(family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        // A failed socket leaves the descriptor at -1, so the next Send to that family tries
        // again.
        if (fd < 0) return -1;
        auto notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        // The lambda gets a copy of the descriptor rather than the reference into fd4 or fd6.
        int watched = fd;
        QObject::connect(notifier.get(), &QSocketNotifier::activated, &context,
                         [this, watched] { ReadAll(watched); });
        (family == AF_INET ? notifier4 : notifier6) = std::move(notifier);
        return fd;
    }

    void ReadAll(int fd) {
        // One datagram at most this long; a longer one is cut, and the parser sees the part.
        static thread_local char buffer[65536];
        for (;;) {
            sockaddr_storage from{};
            socklen_t len = sizeof from;
            ssize_t n = recvfrom(fd, buffer, sizeof buffer, MSG_DONTWAIT,
                                 reinterpret_cast<sockaddr*>(&from), &len);
            if (n < 0) {
                if (errno == EINTR) continue;
                return; // drained, or an error report of an earlier send
            }
            const auto* sa = reinterpret_cast<const sockaddr*>(&from);
            // Received gets a view into the thread's single buffer, which holds only until the
            // next datagram is read.
            if (net.Received)
                net.Received(NumericText(sa, len), PortOf(sa),
                             std::string_view(buffer, static_cast<size_t>(n)));
        }
    }

    void Post(int id, std::string address) {
        QMetaObject::invokeMethod(
            &context,
            [this, id, address] {
                if (net.Resolved) net.Resolved(id, address);
            },
            Qt::QueuedConnection);
    }
};

UdpStatusNetwork::UdpStatusNetwork() : impl_(std::make_unique<Impl>(*this)) {}
UdpStatusNetwork::~UdpStatusNetwork() = default;

std::int64_t UdpStatusNetwork::NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void UdpStatusNetwork::Resolve(int id, const std::string& host) {
    // Even a literal address is answered by a queued call, so Resolved never runs inside Resolve
    // itself.
    std::string literal = Lookup(host, true);
    if (!literal.empty()) {
        impl_->Post(id, literal);
        return;
    }
    // A name may take the resolver seconds: it is looked up beside the event loop.
    std::thread([mailbox = impl_->mailbox, net = this, id, host] {
        std::string address = Lookup(host, false);
        // The lock is held through the post, so the destructor cannot clear the receiver between
        // the check and the post. A failed look-up still answers, with an empty address.
        std::lock_guard<std::mutex> hold(mailbox->lock);
        if (!mailbox->receiver) return;
        QMetaObject::invokeMethod(
            mailbox->receiver,
            [net, id, address] {
                if (net->Resolved) net->Resolved(id, address);
            },
            Qt::QueuedConnection);
    }).detach();
}

bool UdpStatusNetwork::Send(const std::string& address, int port, const std::string& bytes) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    std::string service = std::to_string(port);
    // Only numeric addresses and ports are accepted, so a host name must go through Resolve first;
    // the first result's family picks the socket.
    if (getaddrinfo(address.c_str(), service.c_str(), &hints, &found) != 0 || !found) return false;
    int fd = impl_->SocketFor(found->ai_family);
    // A send counts only when the whole datagram goes out in one sendto.
    bool sent = fd >= 0 && sendto(fd, bytes.data(), bytes.size(), 0, found->ai_addr,
                                  found->ai_addrlen) == static_cast<ssize_t>(bytes.size());
    freeaddrinfo(found);
    return sent;
}

void UdpStatusNetwork::WakeAt(std::int64_t ms) {
    std::int64_t wait = ms - NowMs();
    // The wait is clamped to 0 through 60000 ms: a deadline already past fires at once, and one 90
    // s away fires after 60 s. Starting the timer again replaces any earlier pending wake.
    impl_->timer.start(static_cast<int>(wait < 0 ? 0 : wait > 60000 ? 60000 : wait));
}

} // namespace vel
