#pragma once
// Renaming and deleting the demo or cinematic named in the map box.

#include "core/frm_main.h"
#include "core/routines.h"

#include <string>

namespace vel {

class FileOperations {
  public:
    FileOperations(FrmMain& frm, Routines& r) : frm_(frm), r_(r) {}

    // The new name, or "" when nothing changed. The name renamed is the map box's text.
    std::string RenameFile(const std::string& OriName, const std::string& FilePath,
                           const std::string& FileType = "file", const std::string& FileExten = "",
                           int MaxLen = 0);
    // True when the file was deleted; the map box is then emptied.
    bool DeleteFile(const std::string& FName, const std::string& FilePath,
                    const std::string& FileType);

  private:
    FrmMain& frm_;
    Routines& r_;
};

} // namespace vel
