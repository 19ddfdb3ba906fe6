#pragma once

#include <string>

namespace vel {

// An XDG base folder: the variable's value when it is an absolute path, else the home folder
// + the default below it.
std::string XdgDir(const char* variable, const char* homeDefault);

// The player's home folder: $HOME when it is an absolute path, else the account's own folder,
// else "/".
std::string HomeFolder();

} // namespace vel
