#pragma once
// The status client's network on POSIX: non-blocking UDP sockets (IPv4 and IPv6) watched by
// the Qt event loop, name look-ups on a thread of their own, and a monotonic clock.

#include "core/status_network.h"

#include <memory>

namespace vel {

class UdpStatusNetwork : public StatusNetwork {
  public:
    UdpStatusNetwork();
    ~UdpStatusNetwork() override;
    UdpStatusNetwork(const UdpStatusNetwork&) = delete;
    UdpStatusNetwork& operator=(const UdpStatusNetwork&) = delete;

    std::int64_t NowMs() override;
    void Resolve(int id, const std::string& host) override;
    bool Send(const std::string& address, int port, const std::string& bytes) override;
    void WakeAt(std::int64_t ms) override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace vel
