/*
 * Declares four windows as Form subclasses. Each constructor names the window, hides it and
 * registers every control with Add under a fixed name, then sets the starting captions and texts.
 * The controls are public so that handlers can be attached to them from outside, as
 * Launching::Wire does. Each window stays hidden until a dialog shows it.
 */
#pragma once
// The small windows of a launch: the command-line preview, the countdown, the batch file
// maker and the old console log question. Their behaviour lives with the routines that show
// them; these are the windows' controls.

#include "core/form.h"

namespace vel {

class FrmComLine : public Form {
  public:
    FrmComLine() {
        SetName("frmComLine");
        SetCaption("Quake2 Command Line");
        SetVisible(false);
        Add(txtComLine, "txtComLine");
        Add(lblProgram, "lblProgram");
        Add(cmdStartQ2, "cmdStartQ2");
        cmdStartQ2.SetCaption("Start Q2");
        Add(cmdClose, "cmdClose");
        cmdClose.SetCaption("&Close");
    }
    // Start Q2 runs the text of this box as it stands, so an edit made in the preview reaches the
    // game.
    TextBox txtComLine;
    // Which program the line starts and why, where the platform chooses it.
    Label lblProgram;
    Button cmdStartQ2;
    Button cmdClose;
};

class FrmWait : public Form {
  public:
    FrmWait() {
        SetName("frmWait");
        SetVisible(false);
        Add(Label1, "Label1");
        Label1.SetCaption("Press cancel to cancel launching Quake2");
        Add(cmdCancel, "cmdCancel");
        cmdCancel.SetCaption("&Cancel");
        Add(Timer1, "Timer1");
        // The timer starts switched off; the countdown turns it on only while this window is
        // shown.
        Timer1.SetInterval(1000);
        Timer1.SetEnabled(false);
    }
    Label Label1;
    Button cmdCancel;
    Timer Timer1;
};

class FrmBatchFile : public Form {
  public:
    FrmBatchFile() {
        SetName("frmBatchFile");
        SetCaption("Create Batch File");
        SetVisible(false);
        Add(fraDirectory, "fraDirectory");
        fraDirectory.SetCaption("Select a Directory to Create The Batch File");
        Add(dirBatch, "dirBatch");
        Add(fraName, "fraName");
        fraName.SetCaption("Enter a Name For The Batch File");
        Add(txtBatch, "txtBatch");
        Add(cmdOK, "cmdOK");
        cmdOK.SetCaption("OK");
        Add(cmdCancel, "cmdCancel");
        cmdCancel.SetCaption("Cancel");
    }
    Frame fraDirectory;
    // The directory list starts at the current folder each time the window opens.
    DirListBox dirBatch;
    Frame fraName;
    TextBox txtBatch;
    Button cmdOK;
    Button cmdCancel;
};

class FrmLogFound : public Form {
  public:
    FrmLogFound() {
        SetName("frmLogFound");
        SetCaption("QConsole.log file already in <dir>");
        SetVisible(false);
        Add(lblCaption, "lblCaption");
        Add(cdmDelete, "cdmDelete");
        cdmDelete.SetCaption("&Delete");
        Add(cmdRename, "cmdRename");
        cmdRename.SetCaption("&Rename");
        Add(cmdCancel, "cmdCancel");
        cmdCancel.SetCaption("&Cancel");
        Add(cmdContinue, "cmdContinue");
        cmdContinue.SetCaption("&Ignore");
        Add(cmdMove, "cmdMove");
        cmdMove.SetCaption("&Move To");
        Add(txtDest, "txtDest");
        // Starting texts of the two boxes, which the player can change before pressing a button.
        txtDest.SetText("C:\\quake2 logs");
        Add(txtFileName, "txtFileName");
        txtFileName.SetText("Quake2 Log");
    }
    Label lblCaption;
    Button cdmDelete;
    Button cmdRename;
    Button cmdCancel;
    Button cmdContinue;
    Button cmdMove;
    TextBox txtDest;
    TextBox txtFileName;
};

} // namespace vel
