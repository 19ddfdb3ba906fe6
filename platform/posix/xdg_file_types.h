#pragma once
// File types registered for the user the freedesktop.org way: a shared-mime-info package
// under $XDG_DATA_HOME/mime, one desktop entry per type and verb under
// $XDG_DATA_HOME/applications and the defaults in $XDG_CONFIG_HOME/mimeapps.list. Every file
// is replaced whole.

#include "core/platform.h"

#include <string>

namespace vel {

class XdgFileTypes : public FileTypes {
  public:
    // `program`: the launcher's absolute path, as the desktop is to start it; `searchPath`: the
    // PATH text where the desktop's helper programs are found.
    XdgFileTypes(std::string program, std::string dataHome, std::string configHome,
                 std::string searchPath);
    // This program's own path (its bytes as they are), the folders of the XDG variables
    // (their defaults under $HOME when unset) and PATH.
    XdgFileTypes();

    std::string ProgramPath() const override { return program_; }
    std::string Register(const FileTypeVerb& verb) override;

    // The desktop entry of a type's verb, as the desktop names it ("velmora-bsp-open.desktop").
    static std::string DesktopId(const std::string& extension, const std::string& verb);

  private:
    static std::string OwnPath();
    std::string program_;
    std::string dataHome_;
    std::string configHome_;
    std::string searchPath_;
};

} // namespace vel
