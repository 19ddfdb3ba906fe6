/*
 * Opens a path for reading only once the open descriptor proves it an ordinary file, then reads a
 * bounded window of it with pread.
 */
#include "platform/posix/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vel {

int OpenRegularFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        // Set after close, which could otherwise overwrite it.
        errno = EINVAL;
        return -1;
    }
    // Ordinary files ignore the flag, but reads are plainly blocking from here on.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::optional<std::string> ReadRegularFile(const std::string& path, std::int64_t offset,
                                           std::int64_t count) {
    if (offset < 0 || count < 0) return std::nullopt;
    int fd = OpenRegularFile(path);
    if (fd < 0) return std::nullopt;
    struct stat st;
    std::optional<std::string> bytes;
    // An offset past the end gives nothing, one at the end an empty string; size 100, offset 90,
    // count 50 reads 10 bytes.
    if (::fstat(fd, &st) == 0 && offset <= st.st_size) {
        std::int64_t want = std::min<std::int64_t>(count, st.st_size - offset);
        std::string buffer(static_cast<size_t>(want), '\0');
        size_t got = 0;
        bool failed = false;
        while (got < buffer.size()) {
            ssize_t n = ::pread(fd, buffer.data() + got, buffer.size() - got,
                                static_cast<off_t>(offset + static_cast<std::int64_t>(got)));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) failed = true;
            // End of file before the expected size, as when the file shrank, keeps what was read.
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        if (!failed) {
            buffer.resize(got);
            bytes = std::move(buffer);
        }
    }
    ::close(fd);
    return bytes;
}

} // namespace vel
