/*
 * Maps the launcher's Windows-style paths onto POSIX files and carries out file operations on
 * them. Each operation on a named file first passes it through Resolve, which splits on either
 * separator, picks a base (this object's current directory, home for drive C, root or "~") and
 * swaps each missing segment for another spelling found on disk in any case. Listings then filter
 * by case-insensitive wildcard, reads go through the ordinary-file reader, and whole-file writes
 * go through the temporary-file replacement, recording their error text for LastWriteFailure.
 */
#include "platform/posix/posix_file_system.h"

#include "core/text.h"
#include "platform/posix/exclusive_file.h"
#include "platform/posix/names_in_any_case.h"
#include "platform/posix/regular_file.h"
#include "platform/posix/rename_no_replace.h"
#include "platform/posix/replace_file.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace vel {

namespace {
// Empty parts are kept so a leading separator shows: "/a\b" gives "", "a", "b", a trailing
// separator gives an empty last part, and an empty path gives one empty part.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : path) {
        if (c == '\\' || c == '/') {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts.push_back(cur);
    return parts;
}

bool IsDriveSpec(const std::string& s) {
    return s.size() == 2 && s[1] == ':' && std::isalpha(static_cast<unsigned char>(s[0]));
}

// A separator is added only when `dir` lacks one: Join("/", "usr") gives "/usr", Join("/usr",
// "lib") gives "/usr/lib".
std::string Join(const std::string& dir, const std::string& name) {
    if (dir.empty() || dir.back() != '/') return dir + "/" + name;
    return dir + name;
}

bool HasWildcard(const std::string& s) {
    return s.find_first_of("*?") != std::string::npos;
}

bool StatOk(const std::string& path, struct stat& st) {
    return ::stat(path.c_str(), &st) == 0;
}

// The Linux form of the read-only attribute, which stops the administrator too.
bool ReadOnly(const std::string& path) {
    // Only an ordinary file with no write bit for owner, group or others counts; folders and
    // missing names do not.
    struct stat st;
    return StatOk(path, st) && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
}
} // namespace

bool MatchesFilePattern(std::string_view name, std::string_view pattern) {
    return MatchesIgnoringCase(name, pattern);
}

PosixFileSystem::PosixFileSystem(std::string currentDir, std::string homeDir)
    : cwd_(std::move(currentDir)), home_(std::move(homeDir)) {}

// Builds an absolute path: ".." drops the last resolved segment without following links and never
// climbs above root. Example: with cwd_ "/home/p" and a folder holding "saves/game.cfg",
// "Saves\GAME.CFG" gives "/home/p/saves/game.cfg"; a name found in no spelling is kept as typed,
// so new files are created as given.
std::string PosixFileSystem::Resolve(const std::string& path) const {
    std::vector<std::string> parts = SplitPath(path);
    std::string base = cwd_;
    size_t i = 0;
    if (!parts.empty() && IsDriveSpec(parts[0])) {
        // Only drive C has a stand-in; other drives do not exist here.
        base = (parts[0][0] == 'C' || parts[0][0] == 'c') ? home_ : "/nonexistent-drive";
        i = 1;
    } else if (!parts.empty() && parts[0] == "~") {
        base = home_;
        i = 1;
    } else if (parts.size() > 1 && parts[0].empty()) {
        base = "/";
        i = 1;
    }
    std::vector<std::string> out;
    for (const auto& seg : SplitPath(base))
        if (!seg.empty()) out.push_back(seg);
    for (; i < parts.size(); ++i) {
        const std::string& seg = parts[i];
        if (seg.empty() || seg == ".") continue;
        if (seg == "..") {
            if (!out.empty()) out.pop_back();
            continue;
        }
        // Each lookup uses the spelling already found for its parents.
        std::string dir = "/";
        for (const auto& o : out)
            dir = Join(dir, o);
        std::string name = seg;
        struct stat st;
        if (!StatOk(Join(dir, seg), st)) {
            // The exact spelling, if listed, is a dangling link: the next spelling listed
            // serves.
            for (const std::string& other : NamesInAnyCase(dir, seg))
                if (other != seg) {
                    name = other;
                    break;
                }
        }
        out.push_back(name);
    }
    std::string result = "/";
    for (const auto& o : out)
        result = Join(result, o);
    return result;
}

// Without a wildcard at most the one named entry comes back; with one, the matching entries of the
// folder, sorted without regard to case.
std::vector<DirEntry> PosixFileSystem::List(const std::string& pattern, bool includeDirectories) {
    std::vector<DirEntry> result;
    size_t sep = pattern.find_last_of("\\/");
    std::string last = sep == std::string::npos ? pattern : pattern.substr(sep + 1);
    std::string dirPart = sep == std::string::npos ? std::string() : pattern.substr(0, sep + 1);
    // "C:*.sav" becomes folder "C:\" with pattern "*.sav"; "C:" alone is left whole.
    if (sep == std::string::npos && IsDriveSpec(last.substr(0, 2)) && last.size() > 2) {
        dirPart = last.substr(0, 2) + "\\";
        last = last.substr(2);
    }
    std::string dir = Resolve(dirPart.empty() ? "." : dirPart);
    struct stat st;
    if (last.empty()) {
        // A folder named with a trailing separator lists its own entries, "." first.
        if (StatOk(dir, st) && S_ISDIR(st.st_mode) && includeDirectories)
            result.push_back({".", true});
        return result;
    }
    if (!HasWildcard(last)) {
        std::string full = Resolve(pattern);
        if (!StatOk(full, st) || !(S_ISDIR(st.st_mode) || S_ISREG(st.st_mode))) return result;
        bool isDir = S_ISDIR(st.st_mode);
        if (isDir && !includeDirectories) return result;
        // The entry takes its resolved spelling, which may differ in case from the pattern.
        result.push_back({fs::path(full).filename().string(), isDir});
        return result;
    }
    // readdir rather than directory_iterator: no path object per entry on long listings.
    DIR* d = opendir(dir.c_str());
    if (!d) return result;
    while (const dirent* e = readdir(d)) {
        const char* name = e->d_name;
        // Dot files are hidden here, as hidden files are left out of a Windows listing.
        if (name[0] == '.' || !MatchesFilePattern(name, last)) continue;
        bool isDir = e->d_type == DT_DIR;
        // Links, and file systems that leave d_type unfilled, need a stat of the target to learn
        // what the entry is.
        if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
            // A link that leads nowhere is neither a file nor a folder to the launcher.
            if (!StatOk(Join(dir, name), st)) continue;
            isDir = S_ISDIR(st.st_mode);
            if (!isDir && !S_ISREG(st.st_mode)) continue;
        } else if (!isDir && e->d_type != DT_REG) {
            // A pipe or a device reads as missing, so no list offers it.
            continue;
        }
        if (isDir && !includeDirectories) continue;
        result.push_back({name, isDir});
    }
    closedir(d);
    // Stable, so names equal ignoring case, such as "a.txt" and "A.txt", keep their directory
    // order.
    std::stable_sort(result.begin(), result.end(), [](const DirEntry& a, const DirEntry& b) {
        return LessIgnoringCase(a.name, b.name);
    });
    return result;
}

// Text only: "C:\Saves" shows as "~/Saves", other drives keep their letter, and every "\" becomes
// "/".
std::string PosixFileSystem::ShownPath(const std::string& path) const {
    std::string shown = path;
    if (shown.size() >= 2 && IsDriveSpec(shown.substr(0, 2)) &&
        (shown[0] == 'C' || shown[0] == 'c'))
        shown = "~" + shown.substr(2);
    for (char& c : shown)
        if (c == '\\') c = '/';
    return shown;
}

bool PosixFileSystem::ChangeDir(const std::string& path) {
    std::string full = Resolve(path);
    std::error_code ec;
    if (!fs::is_directory(full, ec)) return false;
    fs::path canonical = fs::weakly_canonical(full, ec);
    // The path as resolved is kept when it cannot be made canonical.
    cwd_ = ec ? full : canonical.string();
    return true;
}

bool PosixFileSystem::Copy(const std::string& from, const std::string& to) {
    std::error_code error = CopyFileOver(Resolve(from), Resolve(to));
    // Cleared on success, so LastWriteFailure reports only the latest of Copy, WriteAll and
    // CopyNew.
    lastWriteFailure_ = error ? error.message() : "";
    return !error;
}

bool PosixFileSystem::Rename(const std::string& from, const std::string& to) {
    std::string source = Resolve(from);
    std::string target = Resolve(to);
    // Renaming "save.dat" as "SAVE.dat" resolves both to ".../save.dat"; the file then moves to
    // ".../SAVE.dat" as typed.
    if (source == target) {
        // Another spelling of the same name resolves to the file itself: it takes the case
        // given, or nothing moves when the name is the same.
        std::string name = SplitPath(to).back();
        std::string given = fs::path(target).parent_path().string() + "/" + name;
        if (name.empty() || given == source) return ::access(source.c_str(), F_OK) == 0;
        return RenameNoReplace(source, given);
    }
    return RenameNoReplace(source, target);
}

bool PosixFileSystem::Delete(const std::string& path) {
    std::error_code ec;
    std::string full = Resolve(path);
    // A link is removed itself, not its target; a missing name gives false.
    if (fs::is_directory(full, ec) || ReadOnly(full)) return false;
    return fs::remove(full, ec) && !ec;
}

bool PosixFileSystem::MakeDir(const std::string& path) {
    std::error_code ec;
    // One level only, and a folder already there counts as failure.
    return fs::create_directory(Resolve(path), ec) && !ec;
}

std::optional<std::time_t> PosixFileSystem::ModifiedTime(const std::string& path) {
    struct stat st;
    if (!StatOk(Resolve(path), st)) return std::nullopt;
    return st.st_mtime;
}

std::optional<std::int64_t> PosixFileSystem::FileSize(const std::string& path) {
    struct stat st;
    if (!StatOk(Resolve(path), st) || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<std::int64_t>(st.st_size);
}

std::optional<std::string> PosixFileSystem::ReadAll(const std::string& path) {
    return ReadRegularFile(Resolve(path));
}

std::optional<std::string> PosixFileSystem::ReadBytes(const std::string& path, std::int64_t offset,
                                                      std::int64_t count) {
    return ReadRegularFile(Resolve(path), offset, count);
}

// Everyone leaves the options as they come; the others give 0600, 0700 or 0755 less the umask,
// also applied to a file that already exists.
bool PosixFileSystem::WriteAll(const std::string& path, const std::string& bytes,
                               NewFileAccess access) {
    ReplaceOptions options;
    if (access != NewFileAccess::Everyone) {
        options.newFileMode = access == NewFileAccess::OwnerOnly       ? 0600
                              : access == NewFileAccess::OwnerRunnable ? 0700
                                                                       : 0755;
        options.applyModeToExisting = true;
    }
    std::error_code error = ReplaceFile(Resolve(path), bytes, options);
    lastWriteFailure_ = error ? error.message() : "";
    return !error;
}

bool PosixFileSystem::CreateNew(const std::string& path) {
    return CreateExclusive(Resolve(path));
}

bool PosixFileSystem::CopyNew(const std::string& from, const std::string& to) {
    std::error_code error = CopyWithoutReplacing(Resolve(from), Resolve(to));
    lastWriteFailure_ = error ? error.message() : "";
    return !error;
}

std::string PosixFileSystem::Identity(const std::string& path) {
    struct stat st;
    // lstat, so a link has its own identity; equal "device:inode" text means one file, hard links
    // included.
    if (::lstat(Resolve(path).c_str(), &st) != 0) return {};
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
}

bool PosixFileSystem::Append(const std::string& path, const std::string& bytes) {
    std::string full = Resolve(path);
    if (ReadOnly(full) || CheckLinks(full)) return false;
    // Non-blocking: a FIFO put in the file's place must not hang the launcher.
    int fd = ::open(full.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    struct stat st;
    // Checking the open descriptor refuses a device put in place after the earlier checks.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    for (size_t done = 0; ok && done < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes ends the loop as a failure rather than spinning.
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    // A failing close also fails the append, since some file systems report write errors only
    // then.
    return ::close(fd) == 0 && ok;
}

} // namespace vel
