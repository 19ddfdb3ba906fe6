/*
 * Declares Switches, which holds references to the form, globals, routines, start-up, deathmatch
 * flags, launching, named-file and profile objects it drives. It owns none of them, so each must
 * outlive it. Because it holds only references, forward declarations are enough for three of its
 * types.
 */
#pragma once
// The launcher's own command line: the switches applied once at start-up.

#include "cmdline/named_file.h"
#include "core/frm_main.h"
#include "core/globals.h"
#include "core/routines.h"
#include "core/startup.h"

#include <string>

namespace vel {

class DeathmatchFlags;
class Launching;
class ProfileFile;

class Switches {
  public:
    Switches(FrmMain& frm, Globals& g, Routines& r, Startup& startup, DeathmatchFlags& flags,
             Launching& launching, NamedFile& named, ProfileFile& profiles)
        : frm_(frm), g_(g), r_(r), startup_(startup), flags_(flags), launching_(launching),
          named_(named), profiles_(profiles) {}

    void ProcessCommandLine();

  private:
    void UseProfile();
    void Mod();
    void Go();
    void WaitError();

    FrmMain& frm_;
    Globals& g_;
    Routines& r_;
    Startup& startup_;
    DeathmatchFlags& flags_;
    Launching& launching_;
    NamedFile& named_;
    ProfileFile& profiles_;
};

} // namespace vel
