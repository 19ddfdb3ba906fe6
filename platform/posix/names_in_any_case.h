#pragma once
// Finding a name in a folder whatever its letter case, as the game's Windows habits expect.

#include <string>
#include <vector>

namespace vel {

// The entries of `dir` named `name` in any letter case: the exact spelling first, then in byte
// order. Empty when there is none or the folder cannot be read.
std::vector<std::string> NamesInAnyCase(const std::string& dir, const std::string& name);

} // namespace vel
