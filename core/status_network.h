#pragma once
// The network as the server status client sees it. A seam like those of core/platform.h: the
// platform's sockets implement it without knowing the address book.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vel {

// Addresses passed to Send and reported by Received are numeric texts in the form Resolved
// gives them.
class StatusNetwork {
  public:
    virtual ~StatusNetwork() = default;
    // Milliseconds on a clock that never goes back.
    virtual std::int64_t NowMs() = 0;
    // Starts looking up a host name or address literal; the result comes through Resolved
    // with the same id, never from inside this call.
    virtual void Resolve(int id, const std::string& host) = 0;
    // One datagram; false when it could not be sent.
    virtual bool Send(const std::string& address, int port, const std::string& bytes) = 0;
    // Wake runs once at or after that moment; a later call replaces the earlier one.
    virtual void WakeAt(std::int64_t ms) = 0;

    // Set by the client. An empty address: the name was not found.
    std::function<void(int id, const std::string& address)> Resolved;
    std::function<void(const std::string& address, int port, std::string_view bytes)> Received;
    std::function<void()> Wake;
};

} // namespace vel
