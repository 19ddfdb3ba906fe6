#pragma once
// The mods: game directories beside baseq2 that hold a game library or a PAK archive.

#include "content/map_list.h"
#include "core/frm_main.h"
#include "core/globals.h"
#include "core/routines.h"

namespace vel {

class ModList {
  public:
    ModList(FrmMain& frm, Globals& g, Routines& r, MapList& maps)
        : frm_(frm), g_(g), r_(r), maps_(maps) {}

    void FindPatch();
    void DoPatchComboBox();
    // "Mods List" refresh: the list anew, the current text kept.
    void mnuRMB_Refresh_Patch_Click();
    void cboPatchName_LostFocus();

    void Wire();

  private:
    FrmMain& frm_;
    Globals& g_;
    Routines& r_;
    MapList& maps_;
};

// A folder holding one of these ordinary files is a mod. "game*.so" is the game library of a
// Linux installation.
bool IsModFile(const std::string& name);

} // namespace vel
