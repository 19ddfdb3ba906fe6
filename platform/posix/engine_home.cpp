#include "platform/posix/engine_home.h"

#include <sys/stat.h>

namespace vel {

std::string EngineHome(const std::string& home, const std::string& xdgDataHome) {
    std::string old = home + "/.yq2";
    struct stat st;
    if (::stat(old.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return old;
    // The engine takes a relative XDG_DATA_HOME as it stands; so does this.
    return (xdgDataHome.empty() ? home + "/.local/share" : xdgDataHome) + "/YamagiQ2";
}

} // namespace vel
