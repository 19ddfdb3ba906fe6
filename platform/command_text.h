#pragma once
// The launcher reads one command-line text, as on Windows. On Linux it is built from the
// program's arguments, joined with blanks:
// - the value of a switch naming a file, folder, mod, host or extra parameters ("/path:",
//   "/use:", "/map:", "/mod:", "/hostname:", "/addcom:") is quoted when it holds a blank or a tab,
//   as is a lone argument; every other argument ("/go:wait 10") is taken as it is; "/addcom:" text
//   holding double quotes is quoted with each of its own quotes doubled;
// - a lone argument that names an existing file, or a path named like a map, demo or cinematic
//   that is a folder or (given whole) gone, is read as "/map:" with that file, unless the
//   caller gave a "/map:" too;
// - flags written together ("/debug/nocheck") stay flags unless that path is on disk;
// - in the values of "/path:", "/use:" and "/map:" and in a lone argument, a leading "~/" is the
//   home folder and every "/" is written as "\", so that no part of a path reads as a switch;
// - a relative value of those three names something in `startDir` (the folder the launcher was
//   started in) when it holds a "/" or names what is there (a folder for "/path:", a file for
//   the others), and is made absolute.

#include <string>
#include <vector>

namespace vel {

std::string CommandTextFromArguments(const std::vector<std::string>& args, const std::string& home,
                                     const std::string& startDir = {});

} // namespace vel
