#pragma once
// The map box: loose maps and maps inside PAK archives of the game directory and baseq2.

#include "core/frm_main.h"
#include "core/globals.h"
#include "core/routines.h"
#include "core/settings_store.h"

#include <string>
#include <vector>

namespace vel {

class MapList {
  public:
    MapList(FrmMain& frm, Globals& g, Routines& r, SettingsStore& store)
        : frm_(frm), g_(g), r_(r), store_(store) {}

    void UpdateAllMaps();
    // Adds the maps of one directory; false for a mod directory that gave no map at all.
    bool AddMaps(const std::string& DirToUse);
    void RefreshBaseMaps();  // "Maps in 'baseq2'"
    void RefreshPatchMaps(); // "Maps In 'Patch Name'"
    void GetMapsFromPak(const std::string& DirName, std::vector<std::string>& maps);
    void SortMaps();
    void FindFiles(const std::string& SearchString, std::vector<std::string>& AddWhere,
                   bool ClearFirst = true);

  private:
    void AddLooseMaps(const std::string& dir, std::vector<std::string>& maps);
    void Busy(bool on);

    FrmMain& frm_;
    Globals& g_;
    Routines& r_;
    SettingsStore& store_;
};

} // namespace vel
