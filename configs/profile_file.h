#pragma once
// Profile files (".vel"): fifteen comma-separated records holding a snapshot of the settings.

#include "core/frm_main.h"
#include "core/globals.h"
#include "core/routines.h"
#include "core/settings_store.h"
#include "core/startup.h"

#include <string>
#include <vector>

namespace vel {

class DeathmatchFlags;

// The field values of a profile's text in order, texts without their quotes.
std::vector<std::string> SplitProfileFields(const std::string& text);

class ProfileFile {
  public:
    ProfileFile(FrmMain& frm, Globals& g, Routines& r, SettingsStore& store, Startup& startup,
                DeathmatchFlags& flags)
        : frm_(frm), g_(g), r_(r), store_(store), startup_(startup), flags_(flags) {}

    void SaveToFile();
    void LoadFromFile();
    void PutSettingsInFile(const std::string& OutFile);
    void GetSettingsFromFile(const std::string& InFile);
    // The fifteen records as the file holds them.
    std::string ProfileText();

  private:
    // The text, and each field's value in order.
    std::string ProfileText(std::vector<std::string>& values);
    void ReadRecords(const std::string& text);
    void Busy(bool on);

    FrmMain& frm_;
    Globals& g_;
    Routines& r_;
    SettingsStore& store_;
    Startup& startup_;
    DeathmatchFlags& flags_;
};

} // namespace vel
