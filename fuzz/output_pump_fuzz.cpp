// libFuzzer target: any game output, in any pieces, through the pump that keeps the output file
// to its size. Whatever the pieces, the file must end as the newest bytes, as many as it keeps.

#include "platform/posix/output_pump.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte is the size kept; then each piece is a length byte and its bytes.
    if (size < 1) return -1;
    const std::int64_t most = data[0] % 64 + 1;
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) __builtin_trap();
    // Each piece is one read of the pump's, sent while it reads.
    std::vector<std::string> pieces;
    std::string all;
    for (size_t at = 1; at < size;) {
        size_t n = std::min<size_t>(data[at] + 1u, size - at - 1);
        if (n == 0) break;
        pieces.emplace_back(reinterpret_cast<const char*>(data + at + 1), n);
        all += pieces.back();
        at += n + 1;
    }
    std::thread game([&] {
        for (const std::string& p : pieces)
            if (::send(ends[1], p.data(), p.size(), 0) != static_cast<ssize_t>(p.size()))
                __builtin_trap();
        ::close(ends[1]);
    });
    char name[] = "/tmp/velmora-pump-fuzz-XXXXXX";
    int file = ::mkstemp(name);
    if (file < 0) __builtin_trap();
    ::unlink(name);
    vel::PumpOutput(ends[0], file, most);
    game.join();
    ::close(ends[0]);
    std::string kept(static_cast<size_t>(most) + 1, '\0');
    ssize_t got = ::pread(file, kept.data(), kept.size(), 0);
    ::close(file);
    kept.resize(got < 0 ? 0 : static_cast<size_t>(got));
    const size_t newest = std::min(all.size(), static_cast<size_t>(most));
    if (kept != all.substr(all.size() - newest)) __builtin_trap();
    return 0;
}
