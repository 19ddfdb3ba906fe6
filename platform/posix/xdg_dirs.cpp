#include "platform/posix/xdg_dirs.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace vel {

std::string XdgDir(const char* variable, const char* homeDefault) {
    // A relative value is none, as the XDG rules say: the files would follow the folder the
    // launcher happened to start in.
    const char* xdg = std::getenv(variable);
    if (xdg && *xdg == '/') return xdg;
    const std::string home = HomeFolder();
    return home + (home == "/" ? "" : "/") + homeDefault;
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home == '/') return home;
    // No usable HOME: the account's own folder, as a login gives it.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/')
        return found->pw_dir;
    return "/";
}

} // namespace vel
