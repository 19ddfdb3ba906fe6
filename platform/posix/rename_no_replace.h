#pragma once
// A rename that never replaces what is already at the target: plain rename() on POSIX
// silently overwrites, so a name taken between a check and the rename would lose a file.

#include <string>

namespace vel {

// False, leaving both files as they were, when the target exists or the rename fails.
bool RenameNoReplace(const std::string& from, const std::string& to);

} // namespace vel
