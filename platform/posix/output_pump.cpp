#include "platform/posix/output_pump.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace vel {

namespace {
constexpr const char* kPumpArgument = "--velmora-game-output";

bool WriteAt(int fd, const char* data, size_t size, off_t offset) {
    while (size > 0) {
        ssize_t n = ::pwrite(fd, data, size, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
        offset += n;
    }
    return true;
}

// The newest bytes read, as many as it holds.
class Newest {
  public:
    explicit Newest(size_t size) : bytes_(size) {}

    void Add(const char* data, size_t n) {
        total_ += n;
        const size_t size = bytes_.size();
        if (n >= size) {
            std::memcpy(bytes_.data(), data + (n - size), size);
            next_ = 0;
            return;
        }
        size_t first = std::min(n, size - next_);
        std::memcpy(bytes_.data() + next_, data, first);
        std::memcpy(bytes_.data(), data + first, n - first);
        next_ = (next_ + n) % size;
    }
    size_t Held() const {
        return static_cast<size_t>(std::min<std::uint64_t>(total_, bytes_.size()));
    }
    // The file becomes the newest `count` bytes held.
    bool WriteInto(int fd, size_t count) const {
        const size_t size = bytes_.size();
        count = std::min(count, Held());
        size_t start = (next_ + size - count) % size;
        size_t first = std::min(count, size - start);
        return WriteAt(fd, bytes_.data() + start, first, 0) &&
               WriteAt(fd, bytes_.data(), count - first, static_cast<off_t>(first)) &&
               ::ftruncate(fd, static_cast<off_t>(count)) == 0;
    }

  private:
    std::vector<char> bytes_;
    size_t next_ = 0;
    std::uint64_t total_ = 0;
};
} // namespace

void PumpOutput(int in, int out, std::int64_t most) {
    const size_t size = static_cast<size_t>(std::max<std::int64_t>(most, 1));
    Newest newest(size);
    std::vector<char> buffer(64 * 1024);
    size_t inFile = 0;
    bool stale = ::ftruncate(out, 0) != 0;
    for (;;) {
        ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        size_t n = static_cast<size_t>(got);
        newest.Add(buffer.data(), n);
        if (!stale && inFile + n <= size) {
            if (WriteAt(out, buffer.data(), n, static_cast<off_t>(inFile)))
                inFile += n;
            else
                stale = true;
            continue;
        }
        // Beyond its size the file starts again from the newest half, so that cutting it costs
        // no more than the half that follows takes to write.
        size_t keep = std::min(size, std::max(size / 2, n));
        stale = !newest.WriteInto(out, keep);
        inFile = stale ? 0 : std::min(keep, newest.Held());
    }
    if (stale || inFile < newest.Held()) (void)newest.WriteInto(out, size);
}

std::optional<int> RunOutputPumpIfAsked(int argc, char** argv) {
    if (argc != 3 || std::strcmp(argv[1], kPumpArgument) != 0) return std::nullopt;
    char* end = nullptr;
    long long most = std::strtoll(argv[2], &end, 10);
    struct stat st;
    if (*argv[2] == '\0' || *end != '\0' || most < 1 || ::fstat(STDOUT_FILENO, &st) != 0 ||
        !S_ISREG(st.st_mode))
        return 2;
    // The file is written at offsets, which appending would ignore.
    int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
    if (flags >= 0 && (flags & O_APPEND)) (void)::fcntl(STDOUT_FILENO, F_SETFL, flags & ~O_APPEND);
    // Only the end of the game's output ends the pump: not the terminal, nor a full file.
    for (int sig : {SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGXFSZ})
        std::signal(sig, SIG_IGN);
    PumpOutput(STDIN_FILENO, STDOUT_FILENO, most);
    return 0;
}

std::optional<OutputPump> StartOutputPump(int file, std::int64_t most) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
#ifdef F_SETPIPE_SZ
    // Room for a burst of output while the pump writes; the system may give less.
    (void)::fcntl(ends[1], F_SETPIPE_SZ, 1 << 20);
#endif
    std::string mostText = std::to_string(most);
    char name[] = "velmora";
    std::string argument = kPumpArgument;
    char* argv[] = {name, argument.data(), mostText.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, file, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // It may outlive the launcher by hours: it holds nothing else of the launcher's.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    // No folder of the player's is kept busy by it.
    posix_spawn_file_actions_addchdir_np(&actions, "/");
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    // Its own session, as the game's: the launcher's end and its terminal do not reach it.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    // This very program, whatever its name or place: no other file is needed.
    int rc = ::posix_spawn(&pid, "/proc/self/exe", &actions, &attr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    ::close(ends[0]);
    if (rc != 0) {
        ::close(ends[1]);
        return std::nullopt;
    }
    return OutputPump{pid, ends[1]};
}

} // namespace vel
