#pragma once
// The read-me files of the current game directory: found by name patterns, opened with the
// desktop's program for their type, and listed in a window when there are several.

#include "core/frm_main.h"
#include "core/routines.h"

namespace vel {

class FrmSelectTextFile : public Form {
  public:
    FrmSelectTextFile();
    ListBox lstTextFiles;
    Button cmdDisplay; // answers Enter
    Button cmdClose;   // answers Escape
};

class DocumentList {
  public:
    DocumentList(FrmMain& frm, Routines& r);
    void Wire();

    FrmSelectTextFile frmSelectTextFile;

    // Finds the documents and opens the only one or lists them all.
    void ShowTextFile();
    // The four document patterns in the sub-path DocPath ("" or ending in a backslash).
    bool AddAllDocFiles(const std::string& DocPath);
    bool AddDocFiles(const std::string& FilePath, const std::string& FileType);
    // Opens the document chosen in the list; the window stays open.
    void ShowSelectedFile();

  private:
    void OpenDocument(const std::string& entry);
    void UpdateDisplayButton();

    FrmMain& frm_;
    Routines& r_;
};

} // namespace vel
