/*
 * Saves a whole file by writing a temporary sibling and renaming it over the target, so the name
 * holds the old bytes or the new, never a mix. ReplaceFile and CopyFileOver only supply the
 * writer; ReplaceFileWith follows the player's own links to the real name, works relative to its
 * folder's descriptor, checks what is there, sweeps temporaries of dead saves, then creates,
 * fills, syncs and renames the temporary. CheckLinks runs the link check alone, and
 * MakePrivateFolders creates missing folders owner-only.
 */
#include "platform/posix/replace_file.h"

#include "platform/posix/regular_file.h"
#include "platform/posix/rename_no_replace.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <utility>

namespace vel {

namespace {
std::error_code Failure(int error) {
    return {error, std::generic_category()};
}

// Closes on every early return; release hands the descriptor back so the final close can be
// checked.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows the links at `path` to the name to write, refusing a link the player does not own.
std::error_code FollowOwnLinks(std::string& path, uid_t player) {
    // Forty hops, then ELOOP; a missing name ends the walk cleanly, as the file may be new. A
    // relative target joins the link's folder: "/home/p/cfg" pointing to "../s/cfg" becomes
    // "/home/p/../s/cfg".
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0)
            return errno == ENOENT ? std::error_code{} : Failure(errno);
        if (!S_ISLNK(st.st_mode)) return {};
        if (st.st_uid != player) return Failure(EACCES);
        char to[PATH_MAX];
        ssize_t n = ::readlink(path.c_str(), to, sizeof to - 1);
        if (n < 0) return Failure(errno);
        std::string next(to, static_cast<size_t>(n));
        path = next.front() == '/' ? next : FolderOf(path) + "/" + next;
    }
    return Failure(ELOOP);
}

// "<name>.tmp<pid>" or "<name>.tmp<pid>-<random>": the pid of the save that made it.
pid_t LeftoverOwner(const std::string& entry, const std::string& prefix) {
    // With prefix "cfg.tmp", "cfg.tmp1234-ab" and "cfg.tmp1234" give 1234; "cfg.tmp12x" or no
    // digits gives 0, which callers skip.
    if (entry.compare(0, prefix.size(), prefix) != 0) return 0;
    size_t i = prefix.size();
    long long pid = 0;
    size_t digits = 0;
    while (i < entry.size() && entry[i] >= '0' && entry[i] <= '9' && digits < 10) {
        pid = pid * 10 + (entry[i++] - '0');
        ++digits;
    }
    if (digits == 0 || (i < entry.size() && entry[i] != '-')) return 0;
    return static_cast<pid_t>(pid);
}

bool Alive(pid_t pid) {
    // EPERM means the process exists under another user; any other failure counts as dead.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// Temporary files of saves that were killed before their rename, found by the next save.
void RemoveDeadLeftovers(int folder, const std::string& name, uid_t player) {
    // closedir closes the descriptor fdopendir took, so a duplicate keeps `folder` open for the
    // caller.
    int copy = ::dup(folder);
    if (copy < 0) return;
    DIR* d = ::fdopendir(copy);
    if (!d) {
        ::close(copy);
        return;
    }
    const std::string prefix = name + ".tmp";
    while (const dirent* e = ::readdir(d)) {
        pid_t pid = LeftoverOwner(e->d_name, prefix);
        if (pid <= 0 || pid == ::getpid() || Alive(pid)) continue;
        struct stat st;
        // Only the player's own ordinary files go, never a link or another user's file.
        if (::fstatat(folder, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == player)
            ::unlinkat(folder, e->d_name, 0);
    }
    ::closedir(d);
}

std::string RandomSuffix() {
    // Twelve hex digits; if getrandom comes up short, a decimal mix of time and clock serves.
    unsigned char bytes[6] = {};
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes))
        return std::to_string(::time(nullptr) ^ ::clock());
    static const char* hex = "0123456789abcdef";
    std::string s;
    for (unsigned char b : bytes) {
        s += hex[b >> 4];
        s += hex[b & 15];
    }
    return s;
}

mode_t CurrentUmask() {
    // The mask can only be read by setting it, so it is set briefly and put back.
    mode_t mask = ::umask(077);
    ::umask(mask);
    return mask;
}

std::error_code WriteBytes(int fd, const char* data, size_t size) {
    size_t written = 0;
    while (written < size) {
        ssize_t n = ::write(fd, data + written, size - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Failure(errno);
        // A zero-byte write would loop forever, so it is reported as a full disk.
        if (n == 0) return Failure(ENOSPC);
        written += static_cast<size_t>(n);
    }
    return {};
}

std::error_code CopyBytes(int in, int out) {
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Failure(errno);
        if (n == 0) return {};
        if (auto error = WriteBytes(out, buffer, static_cast<size_t>(n))) return error;
    }
}
} // namespace

std::error_code ReplaceFile(const std::string& path, const std::string& bytes,
                            const ReplaceOptions& options) {
    return ReplaceFileWith(
        path, [&bytes](int fd) { return WriteBytes(fd, bytes.data(), bytes.size()); }, options);
}

std::error_code CopyFileOver(const std::string& from, const std::string& to,
                             ReplaceOptions options) {
    Descriptor in(OpenRegularFile(from));
    if (in.get() < 0) return Failure(errno);
    struct stat st;
    if (::fstat(in.get(), &st) != 0) return Failure(errno);
    // The copy takes the source's permission bits, less the umask, whatever the caller passed.
    options.newFileMode = st.st_mode & 0777;
    return ReplaceFileWith(
        to,
        [&in, &st](int fd) {
            if (auto error = CopyBytes(in.get(), fd)) return error;
            // A copy keeps the time it was last changed, as a copy on Windows does: a moved
            // log is still dated by its game.
            const timespec times[2] = {{0, UTIME_OMIT}, st.st_mtim};
            return ::futimens(fd, times) == 0 ? std::error_code() : Failure(errno);
        },
        options);
}

std::error_code ReplaceFileWith(const std::string& path,
                                const std::function<std::error_code(int fd)>& write,
                                const ReplaceOptions& options) {
    std::string target = path;
    if (auto error = FollowOwnLinks(target, options.player)) return error;
    const std::string name = NameOf(target);
    Descriptor folder(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0) return Failure(errno);

    struct stat old;
    // The final name is not followed; a link found here is refused below.
    bool existed = ::fstatat(folder.get(), name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!existed && errno != ENOENT) return Failure(errno);
    if (existed && !options.replaceExisting) return Failure(EEXIST);
    if (existed) {
        // A link here now was put in place after the links were checked.
        if (S_ISLNK(old.st_mode)) return Failure(EACCES);
        if (S_ISDIR(old.st_mode)) return Failure(EISDIR);
        if (!S_ISREG(old.st_mode)) return Failure(EINVAL);
        // Read-only by its mode holds for an administrator too, so the bits decide.
        if ((old.st_mode & 0222) == 0 ||
            ::faccessat(folder.get(), name.c_str(), W_OK, AT_EACCESS) != 0)
            return Failure(EACCES);
    }
    RemoveDeadLeftovers(folder.get(), name, options.player);
    // The hook runs after every check, before the temporary exists.
    if (options.afterChecks) options.afterChecks();

    std::string temp;
    int fd = -1;
    // O_EXCL with O_NOFOLLOW never reuses a file or link already at the name; only EEXIST tries
    // another suffix, up to 100 times.
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temp = name + ".tmp" + std::to_string(::getpid()) + "-" + RandomSuffix();
        fd = ::openat(folder.get(), temp.c_str(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) return Failure(errno);
    }
    if (fd < 0) return Failure(EEXIST);
    Descriptor file(fd);
    // An existing file keeps its mode, setuid and sticky bits included; otherwise 0666 under umask
    // 022 gives 0644.
    mode_t mode = existed && !options.applyModeToExisting ? old.st_mode & 07777
                                                          : options.newFileMode & ~CurrentUmask();
    std::error_code error;
    // The owner is set before the mode, as a change of owner can clear setuid bits; a failing
    // chown does not stop the save.
    if (existed && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()))
        (void)::fchown(fd, old.st_uid, old.st_gid);
    if (::fchmod(fd, mode) != 0) error = Failure(errno);
    if (!error) error = write(fd);
    // Synced before the rename, so after a crash the name never points at unwritten bytes.
    if (!error && ::fsync(fd) != 0) error = Failure(errno);
    if (::close(file.release()) != 0 && !error) error = Failure(errno);
    if (!error && options.replaceExisting &&
        ::renameat(folder.get(), temp.c_str(), folder.get(), name.c_str()) != 0)
        error = Failure(errno);
    if (!error && !options.replaceExisting) {
        const std::string dir = FolderOf(target) + "/";
        // RenameNoReplace takes paths, so the folder's path is joined back in; errno comes from
        // its failing call.
        if (!RenameNoReplace(dir + temp, dir + name)) error = Failure(errno);
    }
    if (error) {
        ::unlinkat(folder.get(), temp.c_str(), 0);
        return error;
    }
    // Without this a power cut soon after could bring the old file back.
    if (::fsync(folder.get()) != 0 && errno == EIO) return Failure(EIO);
    return {};
}

std::error_code CheckLinks(const std::string& path, uid_t player) {
    std::string target = path;
    return FollowOwnLinks(target, player);
}

// Recurses up to the first existing ancestor, then creates each missing folder 0700 less the
// umask; an existing folder keeps its mode, a non-folder gives ENOTDIR, and EEXIST from a racing
// creator counts as success.
std::error_code MakePrivateFolders(const std::string& path) {
    if (path.empty()) return {};
    struct stat st;
    if (::stat(path.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode) ? std::error_code{} : Failure(ENOTDIR);
    std::string parent = FolderOf(path);
    if (parent != path)
        if (auto error = MakePrivateFolders(parent)) return error;
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return Failure(errno);
    return {};
}

} // namespace vel
