/*
 * Writes a launch request's server config text to a given file, or reads the window afresh when no
 * request is passed. The mod tab lines come from a fresh read of the same window.
 */
#include "launch/server_config.h"

namespace vel {

void ServerConfig::MakeServerConfig(const std::string& CFGFile) {
    MakeServerConfig(CFGFile, ReadLaunchRequest(window_));
}

void ServerConfig::MakeServerConfig(const std::string& CFGFile, const LaunchRequest& request) {
    r_.WriteLog("Making VelServer.cfg file...");
    // A file for a request with a password is created for its owner only, and otherwise for
    // everyone. A failed write is logged and reported in a message box, and the caller learns
    // nothing of it.
    if (!r_.platform().files.WriteAll(CFGFile, ServerConfigText(request),
                                      request.password ? NewFileAccess::OwnerOnly
                                                       : NewFileAccess::Everyone)) {
        r_.WriteLog("\t# error writing VelServer.cfg");
        r_.MsgBox("Error writing server config file " + CFGFile +
                      "\r\nSome settings may be incorrect",
                  MsgButtons::OK, MsgIcon::Information, "Error Writing Settings File");
    }
}

std::vector<std::string> ServerConfig::AddPatchConfigSettings() {
    return ModConfigLines(ReadLaunchRequest(window_));
}

} // namespace vel
