#pragma once
// The server config file a hosted game executes at start-up.

#include "core/frm_main.h"
#include "core/routines.h"
#include "launch/deathmatch_flags.h"
#include "modtabs/mod_tabs.h"

#include <string>
#include <vector>

namespace vel {

class ServerConfig {
  public:
    ServerConfig(FrmMain& frm, Routines& r, DeathmatchFlags& flags, const ModTabs& tabs)
        : frm_(frm), r_(r), flags_(flags), tabs_(tabs) {}

    void MakeServerConfig(const std::string& CFGFile);
    // The file's text as MakeServerConfig writes it.
    std::string ServerConfigText();
    // The lines of the matching mod tab.
    std::vector<std::string> AddPatchConfigSettings();

  private:
    FrmMain& frm_;
    Routines& r_;
    DeathmatchFlags& flags_;
    const ModTabs& tabs_;
};

} // namespace vel
