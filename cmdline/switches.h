#pragma once
// The launcher's own command line: the switches applied once at start-up.

#include "cmdline/named_file.h"
#include "core/frm_main.h"
#include "core/globals.h"
#include "core/routines.h"
#include "core/startup.h"

#include <functional>
#include <string>

namespace vel {

class DeathmatchFlags;
class Launching;

class Switches {
  public:
    Switches(FrmMain& frm, Globals& g, Routines& r, Startup& startup, DeathmatchFlags& flags,
             Launching& launching, NamedFile& named,
             std::function<void(const std::string&)> getSettingsFromFile)
        : frm_(frm), g_(g), r_(r), startup_(startup), flags_(flags), launching_(launching),
          named_(named), getSettingsFromFile_(std::move(getSettingsFromFile)) {}

    void ProcessCommandLine();

  private:
    void UseProfile(const std::string& cmd);
    void Mod(const std::string& cmd);
    void Go(const std::string& cmd);
    void WaitError();

    FrmMain& frm_;
    Globals& g_;
    Routines& r_;
    Startup& startup_;
    DeathmatchFlags& flags_;
    Launching& launching_;
    NamedFile& named_;
    std::function<void(const std::string&)> getSettingsFromFile_;
};

} // namespace vel
