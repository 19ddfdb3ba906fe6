#pragma once
// The one line of text Quake 2 is started with, built anew from the window on every call. It
// writes nothing: the server config file it executes is written where a launch decides.

#include "core/frm_main.h"
#include "core/globals.h"
#include "core/routines.h"
#include "launch/launch_request.h"

#include <string>

namespace vel {

class QuakeCommandLine {
  public:
    QuakeCommandLine(const FrmMain& frm, const Globals& g, const AddressBook& book, Routines& r,
                     DeathmatchFlags& flags, const ModOptions& mods)
        : window_{frm, g, book, flags, mods, r.platform()}, r_(r) {}

    // The window as a launch reads it now.
    LaunchRequest Request() { return ReadLaunchRequest(window_); }

    std::string ComString() { return ComString(Request()); }
    // The line of a request already read, logged as ComString logs it.
    std::string ComString(const LaunchRequest& request);
    // The log line of a line built.
    void LogComString();
    std::string HowToJoin() { return JoinPiece(Request()); }
    std::string AddressToUse() { return QuotedAddress(Request()); }
    std::string PatchComString() { return ModCommandPieces(Request()); }

  private:
    LaunchWindow window_;
    Routines& r_;
};

} // namespace vel
