#pragma once
// Writes a file whole through a private temporary file beside it, flushed to disk and renamed
// over the old one, so an interrupted write leaves the old file as it was. A file that nobody
// may write is left alone, as writing a read-only file fails on Windows, and a link is
// followed only when the player owns it, so a link planted in a shared folder cannot redirect
// the write.

#include <functional>
#include <string>
#include <sys/types.h>
#include <system_error>
#include <unistd.h>

namespace vel {

struct ReplaceOptions {
    // Permissions of a file that does not exist yet, less the umask.
    mode_t newFileMode = 0666;
    // Give an existing file `newFileMode` as well instead of keeping its own.
    bool applyModeToExisting = false;
    // Whose links are followed; a link owned by anyone else is refused.
    uid_t player = ::geteuid();
    // False: a file already at the path stays as it is and the write fails with EEXIST, even
    // when one appears at the last moment.
    bool replaceExisting = true;
    // Runs after the checks, just before the temporary file is made: where tests plant a link.
    std::function<void()> afterChecks;
};

// Nothing when the file now holds `bytes`; otherwise why not, and the old file is unchanged.
std::error_code ReplaceFile(const std::string& path, const std::string& bytes,
                            const ReplaceOptions& options = {});

// The same with the bytes written by `write` into the temporary file's descriptor.
std::error_code ReplaceFileWith(const std::string& path,
                                const std::function<std::error_code(int fd)>& write,
                                const ReplaceOptions& options = {});

// Copies an ordinary file over `to` whole or not at all, as ReplaceFile writes; a new file
// gets the source's permissions.
std::error_code CopyFileOver(const std::string& from, const std::string& to,
                             ReplaceOptions options = {});

// Nothing when the links at `path` (if any) may be followed to write through them; otherwise
// why not. Appending and copying over use it as replacing does.
std::error_code CheckLinks(const std::string& path, uid_t player = ::geteuid());

// Creates the folder and any missing parents, private to the player (0700).
std::error_code MakePrivateFolders(const std::string& path);

} // namespace vel
