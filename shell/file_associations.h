#pragma once
// The "Velmora File Types" window and the registration of map, demo and cinematic files with
// the desktop, each with two verbs: "open" plays the file at once, "Velmora" opens the
// launcher on it.

#include "core/platform.h"
#include "shell/frm_file_types.h"

#include <string>
#include <vector>

namespace vel {

class FileAssociations {
  public:
    explicit FileAssociations(Platform& platform);
    void Wire();

    FrmFileTypes frmFileTypes;

    // Shows the window modally, every box at its default.
    void Show();
    void cmdAssociate_Click();
    void AssocBSPFiles();
    void AssocDM2Files();
    void AssocCINFiles();

  private:
    // What the desktop refused since OK was pressed, each reason once.
    std::vector<std::string> failures_;
    void Note(const std::string& failure);
    void AssociateType(const std::string& extension, const std::string& className,
                       const std::string& title, const std::string& iconIndex);
    Platform& p_;
};

} // namespace vel
