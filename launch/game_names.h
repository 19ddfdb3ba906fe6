#pragma once
// The game directory and the map as the game is to find them. A Linux engine finds files by
// their exact spelling, so it gets them as they are on disk; the lower-cased texts stay for
// comparing and showing.

#include "core/frm_main.h"
#include "core/platform.h"

#include <string>

namespace vel {

// The game directory named by `cboPatchName`: as typed, or for a Linux engine as spelled on
// disk.
std::string GameFolderForGame(const FrmMain& frm, Platform& platform);

// The map of `cboMapName`: lower-cased, or for a Linux engine the spelling of its file in maps,
// demos or video of the game directory or baseq2.
std::string MapForGame(const FrmMain& frm, Platform& platform);

} // namespace vel
