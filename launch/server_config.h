#pragma once
// The server config file a hosted game executes at start-up.

#include "core/frm_main.h"
#include "core/globals.h"
#include "core/routines.h"
#include "launch/launch_request.h"

#include <string>
#include <vector>

namespace vel {

// Where a hosted line finds its server config, from the Quake 2 folder.
inline constexpr const char* kServerConfigFile = "baseq2\\VelServer.cfg";

class ServerConfig {
  public:
    ServerConfig(const FrmMain& frm, const Globals& g, const AddressBook& book, Routines& r,
                 DeathmatchFlags& flags, const ModOptions& mods)
        : window_{frm, g, book, flags, mods, r.platform()}, r_(r) {}

    // Writes the server config of the window as it stands; a failure is told.
    void MakeServerConfig(const std::string& CFGFile);
    // The same for a request already read.
    void MakeServerConfig(const std::string& CFGFile, const LaunchRequest& request);
    // The lines of the mod tab that gives them for the current game folder.
    std::vector<std::string> AddPatchConfigSettings();

  private:
    LaunchWindow window_;
    Routines& r_;
};

} // namespace vel
