#pragma once
// Where a native Quake 2 engine writes what it keeps for the player: its console log, its
// saved games and configs.

#include <string>

namespace vel {

// Yamagi Quake II's folder (the engine Linux distributions ship): ~/.yq2 while that is there,
// else YamagiQ2 in the data folder (`xdgDataHome`, or ~/.local/share when empty).
std::string EngineHome(const std::string& home, const std::string& xdgDataHome);

} // namespace vel
