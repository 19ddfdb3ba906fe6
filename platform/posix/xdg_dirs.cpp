#include "platform/posix/xdg_dirs.h"

#include <cstdlib>

namespace vel {

std::string XdgDir(const char* variable, const char* homeDefault) {
    // A relative value is none, as the XDG rules say: the files would follow the folder the
    // launcher happened to start in.
    const char* xdg = std::getenv(variable);
    if (xdg && *xdg == '/') return xdg;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/" + homeDefault;
}

} // namespace vel
