#pragma once

#include <string>

namespace vel {

// An XDG base folder: the variable's value when it is an absolute path, else $HOME + the
// default below it.
std::string XdgDir(const char* variable, const char* homeDefault);

} // namespace vel
