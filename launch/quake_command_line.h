#pragma once
// The one line of text Quake 2 is started with, built anew from the window on every call.

#include "core/frm_main.h"
#include "core/globals.h"
#include "core/routines.h"
#include "launch/mod_options.h"
#include "launch/server_config.h"

#include <string>

namespace vel {

class QuakeCommandLine {
  public:
    QuakeCommandLine(FrmMain& frm, const Globals& g, const AddressBook& book, Routines& r,
                     ServerConfig& config, const ModOptions& mods)
        : frm_(frm), g_(g), book_(book), r_(r), config_(config), mods_(mods) {}

    // With `serverConfig`, a hosted line's server config text is put there instead of being
    // written (a start script carries its own); it is left empty for any other line.
    std::string ComString(std::string* serverConfig = nullptr);
    std::string HowToJoin() const;
    std::string AddressToUse() const;
    std::string PatchComString() const;

  private:
    FrmMain& frm_;
    const Globals& g_;
    const AddressBook& book_;
    Routines& r_;
    ServerConfig& config_;
    const ModOptions& mods_;
};

} // namespace vel
