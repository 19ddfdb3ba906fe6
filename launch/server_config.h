#pragma once
// The server config file a hosted game executes at start-up.

#include "core/frm_main.h"
#include "core/routines.h"
#include "launch/deathmatch_flags.h"
#include "launch/mod_options.h"

#include <string>
#include <vector>

namespace vel {

class ServerConfig {
  public:
    ServerConfig(FrmMain& frm, Routines& r, DeathmatchFlags& flags, const ModOptions& mods)
        : frm_(frm), r_(r), flags_(flags), mods_(mods) {}

    void MakeServerConfig(const std::string& CFGFile);
    // The file's text as MakeServerConfig writes it.
    std::string ServerConfigText();
    // The lines of the first mod tab switched on for the game folder.
    std::vector<std::string> AddPatchConfigSettings();

  private:
    FrmMain& frm_;
    Routines& r_;
    DeathmatchFlags& flags_;
    const ModOptions& mods_;
};

} // namespace vel
