#pragma once
// Steam's list of game libraries (steamapps/libraryfolders.vdf), read for the folders it names.

#include <string>
#include <vector>

namespace vel {

// The absolute library folders the text names, in its order, each once. Both layouts are
// read: "path" inside a numbered block, and the older number followed by the folder. Damaged
// text gives what could be read before the damage.
std::vector<std::string> SteamLibraryFolders(const std::string& vdf);

// Where players keep Quake 2 under this home folder, most likely first: the Steam folders and
// their libraries, GOG, the usual home folders and the system's game data folders.
std::vector<std::string> QuakeInstallPlaces(const std::string& home);

} // namespace vel
