#pragma once
// The ">" button's pop-up menu: the demos and cinematics found, the map list's refresh and
// the random map.

#include "content/map_list.h"
#include "core/frm_main.h"
#include "core/routines.h"

namespace vel {

class MapPopup {
  public:
    MapPopup(FrmMain& frm, Routines& r, MapList& maps) : frm_(frm), r_(r), maps_(maps) {}

    void Wire();
    // Lists the demos and cinematics afresh into the menu, then shows it.
    void cmdInsertMap_Click();
    // Fills the two lists of the menu from the game directory and baseq2.
    void FillMenu();
    void mnuMapPopup_DemosList_Click(int index);
    void mnuMapPopup_CinsList_Click(int index);

  private:
    FrmMain& frm_;
    Routines& r_;
    MapList& maps_;
};

} // namespace vel
