#include "platform/posix/names_in_any_case.h"

#include "core/text.h"

#include <algorithm>
#include <dirent.h>

namespace vel {

std::vector<std::string> NamesInAnyCase(const std::string& dir, const std::string& name) {
    // readdir rather than directory_iterator: a probe for a file that is not there (a pak, a
    // config) reads the whole folder, and a path object per entry is dear.
    std::vector<std::string> found;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return found;
    while (const dirent* e = ::readdir(d))
        if (EqualIgnoringCase(e->d_name, name)) found.push_back(e->d_name);
    ::closedir(d);
    std::sort(found.begin(), found.end(), [&](const std::string& a, const std::string& b) {
        if ((a == name) != (b == name)) return a == name;
        return a < b;
    });
    return found;
}

} // namespace vel
