#pragma once
// Copies the launcher's settings between the per-user settings store and the main window.

#include "core/frm_main.h"
#include "core/globals.h"
#include "core/platform.h"
#include "core/routines.h"

namespace vel {

// A key read or written apart from loading and saving, when its value is needed or changes.
struct StoredKey {
    const char* section;
    const char* key;
    const char* fallback;
};
inline constexpr StoredKey kQuake2Dir{"Settings", "Quake2 Dir", "C:\\Quake2"};
inline constexpr StoredKey kLogFileDir{"Settings", "Log File Dir", "C:\\quake2 logs"};
inline constexpr StoredKey kSortMaps{"Settings", "Sort Maps", "0"};

class SettingsStore {
  public:
    SettingsStore(FrmMain& frm, Globals& g, SettingsBackend& backend, Routines& r)
        : frm_(frm), g_(g), backend_(backend), r_(r) {}

    void LoadStuff();
    void SaveStuff();
    // Tells the player once that the stored settings could not be read and stay untouched.
    void TellIfUnreadable();

    std::string Get(const std::string& section, const std::string& key,
                    const std::string& fallback);
    void Put(const std::string& section, const std::string& key, const std::string& value);
    std::string Get(const StoredKey& k) { return Get(k.section, k.key, k.fallback); }
    void Put(const StoredKey& k, const std::string& value) { Put(k.section, k.key, value); }

  private:
    FrmMain& frm_;
    Globals& g_;
    SettingsBackend& backend_;
    Routines& r_;
};

} // namespace vel
