#pragma once
// What a launch asks of the mod option tabs. Each tab names a game folder; while it is switched
// on, a launch of that folder takes pieces of the command line, a deathmatch flags value and
// server config lines from it. The tabs answer through this; the launch knows nothing more of
// them.

#include <string>
#include <vector>

namespace vel {

// The mod option tabs in the window's order.
enum class ModTab { Rampart, KOR, Warband };

class ModOptions {
  public:
    virtual ~ModOptions() = default;
    // The tabs switched on for the game folder, in the window's order.
    virtual std::vector<ModTab> TabsFor(const std::string& gameFolder) const = 0;
    // What the tab adds to the command line, each piece led by a blank.
    virtual std::string ComString(ModTab tab) const = 0;
    // The whole deathmatch flags value with the tab's own bits.
    virtual double DMFlags(ModTab tab) const = 0;
    // The tab's lines of the server config file, one command each.
    virtual std::vector<std::string> FileSettings(ModTab tab) const = 0;
};

} // namespace vel
