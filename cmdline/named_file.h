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
    std::string MapToUse(std::string MapName, bool whole = true) {
        return Place(std::move(MapName), whole, false);
    }
    // A map, demo or cinematic file dragged onto the window: placed as "/map:" places it,
    // its name put in the map box; nothing is launched.
    static bool CanDrop(const std::string& path);
    void DropFile(const std::string& path);

  private:
    // A dropped file never closes the launcher and is never deleted.
    std::string Place(std::string MapName, bool whole, bool dropped);
    // Tells that the file at `path` is not placed: its name cannot hold `what`.
    void RefusePlacing(const std::string& path, const std::string& fileName,
                       const std::string& what);

    FrmMain& frm_;
    Routines& r_;
    Startup& startup_;
};

} // namespace vel
