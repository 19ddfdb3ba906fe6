#include "platform/posix/log_file.h"

#include "core/globals.h"
#include "platform/posix/xdg_dirs.h"

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace vel {

void LogFile::AppendLine(const std::string& line) {
    std::error_code ec;
    std::filesystem::path p(path_);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0) return;
    std::string text = line + "\r\n";
    ssize_t ignored = ::write(fd, text.data(), text.size());
    (void)ignored;
    ::close(fd);
}

std::string LogFile::DefaultPath() {
    return XdgDir("XDG_STATE_HOME", ".local/state") + "/" + kAppTitle + ".log";
}

} // namespace vel
