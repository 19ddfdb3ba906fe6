#pragma once
// A map, demo or cinematic named on the command line: asked for, found in baseq2 or the
// current mod, or copied into baseq2 so that Quake 2 can load it by name.

#include "core/frm_main.h"
#include "core/routines.h"
#include "core/startup.h"

#include <string>

namespace vel {

class NamedFile {
  public:
    NamedFile(FrmMain& frm, Routines& r, Startup& startup) : frm_(frm), r_(r), startup_(startup) {}

    // `MapName` as the player gave it: a path keeps its case for finding the file. `whole` is
    // false for a name the command line could not carry whole, which is never copied.
    std::string MapToUse(std::string MapName, bool whole = true);

  private:
    FrmMain& frm_;
    Routines& r_;
    Startup& startup_;
};

// "maps\", "demos\", "video\" or "" by the name's extension.
std::string FileTypeDir(const std::string& filename);

} // namespace vel
