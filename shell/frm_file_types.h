/*
 * Lays out the file types window: one frame of three check boxes for the game's map, demo and
 * cinematic extensions, a second frame of two options for files opened from the desktop (delete
 * the original once it is copied to baseq2, run with no mod), and OK and Cancel buttons. The
 * constructor only names, captions and adds each control. It reads no setting and wires no button,
 * so whatever fills the boxes or handles the clicks works through these public members.
 */
#pragma once
// The window that chooses which Quake 2 file types the desktop opens with the launcher, and
// the two options of the command line it registers.

#include "core/form.h"

namespace vel {

class FrmFileTypes : public Form {
  public:
    FrmFileTypes() {
        SetName("frmFileTypes");
        SetCaption("Velmora File Types");
        // The window is built hidden, so constructing it shows nothing on screen.
        SetVisible(false);
        Add(fraFiles, "fraFiles");
        fraFiles.SetCaption("Files to associate with Velmora");
        Add(chkMaps, "chkMaps");
        chkMaps.SetCaption("Quake2 Maps (.bsp)");
        Add(chkDemo, "chkDemo");
        chkDemo.SetCaption("Quake2 Demos (.dm2)");
        Add(chkCin, "chkCin");
        chkCin.SetCaption("Quake2 Cinematic  (.cin)");
        Add(fraExplorer, "fraExplorer");
        fraExplorer.SetCaption("When running maps etc. from explorer");
        Add(chkDelete, "chkDelete");
        chkDelete.SetCaption("Delete original file after copy");
        chkDelete.SetToolTipText("After a .bsp, .dm2 or .cin file is copied to baseq2, should "
                                 "Velmora delete the original file");
        Add(chkNoMOD, "chkNoMOD");
        chkNoMOD.SetCaption("Don't use any mod");
        chkNoMOD.SetToolTipText(
            "Sets the mod to nothing when running maps, demos or cins from explorer.");
        Add(cmdAssociate, "cmdAssociate");
        cmdAssociate.SetCaption("OK");
        Add(cmdClose, "cmdClose");
        cmdClose.SetCaption("Cancel");
    }
    Frame fraFiles;
    CheckBox chkMaps;
    CheckBox chkDemo;
    CheckBox chkCin;
    Frame fraExplorer; // inside fraFiles
    CheckBox chkDelete;
    CheckBox chkNoMOD;
    Button cmdAssociate;
    Button cmdClose;
};

} // namespace vel
