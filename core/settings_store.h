#pragma once
// Copies the launcher's settings between the per-user settings store and the main window.

#include "core/frm_main.h"
#include "core/globals.h"
#include "core/platform.h"
#include "core/routines.h"

namespace vel {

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

  private:
    FrmMain& frm_;
    Globals& g_;
    SettingsBackend& backend_;
    Routines& r_;
};

} // namespace vel
