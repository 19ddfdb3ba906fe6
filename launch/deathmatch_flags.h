#pragma once
// The deathmatch flags: sixteen boxes and an extra value summed into one number, shown in the
// flag frames' captions and set back from a number.

#include "core/frm_main.h"
#include "core/routines.h"
#include "launch/mod_options.h"

namespace vel {

class DeathmatchFlags {
  public:
    DeathmatchFlags(FrmMain& frm, Routines& r, const ModOptions& mods)
        : frm_(frm), r_(r), mods_(mods) {}

    double DMFlags();
    double PatchDMFlags();
    void RefreshDMFlags();
    void SetDMFlags(double FlagVal);
    void SetFlag(int FlagNo, double FlagVal, double FlagCheck, bool Invert);

    void chkDMFlag_Click(int Index);
    void chkExtraDMFlag_Click();
    // The extra value's text box: change, focus and key handlers all repaint the main caption.
    void ExtraValueEdited();

    void Wire();

  private:
    FrmMain& frm_;
    Routines& r_;
    const ModOptions& mods_;
};

// True for the boxes whose bit is set while they are not ticked.
bool InvertedDMFlag(int index);

} // namespace vel
