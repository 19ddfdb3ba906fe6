#include "platform/posix/log_file.h"

#include "core/globals.h"
#include "platform/posix/replace_file.h"
#include "platform/posix/xdg_dirs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vel {

void LogFile::AppendLine(const std::string& line) {
    size_t slash = path_.rfind('/');
    if (slash != std::string::npos && slash > 0) (void)MakePrivateFolders(path_.substr(0, slash));
    // Non-blocking: a FIFO in the log's place must not hold the launcher up, nor take its lines.
    int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return;
    }
    // A log made public by hand, or by an older version, is made private again.
    if ((st.st_mode & 07777) != 0600) (void)::fchmod(fd, 0600);
    std::string text = line + "\r\n";
    ssize_t ignored = ::write(fd, text.data(), text.size());
    (void)ignored;
    ::close(fd);
}

std::string LogFile::DefaultPath() {
    return XdgDir("XDG_STATE_HOME", ".local/state") + "/" + kAppTitle + ".log";
}

} // namespace vel
