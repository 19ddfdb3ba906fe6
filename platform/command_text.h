#pragma once
// The launcher reads one command-line text, as on Windows. On Linux it is built from the
// program's arguments: joined with blanks; an argument holding a blank is quoted, after its
// switch key when it has one; a POSIX absolute path (after "/path:", "/use:", "/map:", or as
// an argument of its own) is written with "\" so that no part of it reads as a switch.

#include <string>
#include <vector>

namespace vel {

std::string CommandTextFromArguments(const std::vector<std::string>& args);

} // namespace vel
