#pragma once
// The map frame's operations on the file named in the map box: rename, delete, the random
// map, and the frame caption and tooltip that follow the box's text.

#include "content/file_operations.h"
#include "content/map_list.h"
#include "core/frm_main.h"
#include "core/globals.h"
#include "core/routines.h"

#include <string>

namespace vel {

class MapOperations {
  public:
    MapOperations(FrmMain& frm, Globals& g, Routines& r, MapList& maps, FileOperations& files)
        : frm_(frm), g_(g), r_(r), maps_(maps), files_(files) {}

    void Wire();

    // The directory ("...\", game directory first, then baseq2) holding the file, or "".
    std::string GetFileDir(const std::string& FileToFind, const std::string& SubDir);
    void RenameMap();
    void DeleteMap();
    // One entry of the map list, each as likely; "" only for an empty list.
    std::string RandomMap();
    void SetMapToolTip();

    void cmdRenameMap_Click();
    void cmdDeleteMap_Click();
    // The box's text was typed, set, or chosen from its list.
    void cboMapName_Change();
    void cboMapName_LostFocus();
    void mnuMapPopup_RandomMap_Click();

  private:
    // The folder holding the loose .bsp a box text names ("dm/arena" is maps\dm\arena.bsp),
    // found as GetFileDir finds it, or ""; `name` is then the map's own name ("arena").
    std::string MapDir(const std::string& text, std::string& name);
    // Names are taken literally: no wildcards, and no separator that could lead elsewhere.
    bool IsFile(const std::string& dir, const std::string& name);
    bool Exists(const std::string& dir, const std::string& name);
    std::string BspOnDisk(const std::string& dir, const std::string& map);
    bool DeleteMapFiles(const std::string& dir, const std::string& bsp);
    void RemoveFromList(const std::string& map, const std::string& deleted);

    FrmMain& frm_;
    Globals& g_;
    Routines& r_;
    MapList& maps_;
    FileOperations& files_;
};

} // namespace vel
