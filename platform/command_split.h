#pragma once

#include <string>
#include <vector>

namespace vel {

// Splits a command line at blanks outside double quotes. The quote characters stay inside
// the words: the game joins its arguments back into console text and reads the quotes there.
std::vector<std::string> SplitCommandLine(const std::string& line);

} // namespace vel
