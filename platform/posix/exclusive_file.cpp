/*
 * Makes an empty file, or copies one, only where nothing stands: CreateExclusive through O_EXCL,
 * CopyWithoutReplacing through CopyFileOver with replacing turned off.
 */
#include "platform/posix/exclusive_file.h"

#include "platform/posix/replace_file.h"

#include <fcntl.h>
#include <unistd.h>

namespace vel {

bool CreateExclusive(const std::string& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    return ::close(fd) == 0;
}

std::error_code CopyWithoutReplacing(const std::string& from, const std::string& to) {
    ReplaceOptions options;
    options.replaceExisting = false;
    return CopyFileOver(from, to, options);
}

} // namespace vel
