#pragma once
// File types registered for the user the freedesktop.org way: a shared-mime-info package
// under $XDG_DATA_HOME/mime, one desktop entry per verb under $XDG_DATA_HOME/applications and
// the defaults in $XDG_CONFIG_HOME/mimeapps.list. Every file is replaced whole.

#include "core/platform.h"

#include <string>

namespace vel {

class XdgFileTypes : public FileTypes {
  public:
    // `program`: the launcher's absolute path, as the desktop is to start it.
    XdgFileTypes(std::string program, std::string dataHome, std::string configHome);
    // The folders of the XDG variables (their defaults under $HOME when unset).
    explicit XdgFileTypes(std::string program);

    std::string ProgramPath() const override { return program_; }
    void Register(const FileTypeVerb& verb) override;

    // The desktop entry of a verb, as the desktop names it ("velmora-open.desktop").
    static std::string DesktopId(const std::string& verb);

  private:
    std::string program_;
    std::string dataHome_;
    std::string configHome_;
};

} // namespace vel
