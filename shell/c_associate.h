#pragma once
// One file type's registration with the desktop: the type's class, title, extension and
// icon, and one verb with its command line.

#include "core/platform.h"

#include <stdexcept>
#include <string>

namespace vel {

// Raised by Associate when a field it needs is empty; nothing has been registered then.
// The file types window fills every field, so only another caller could meet it.
struct AssociateError : std::runtime_error {
    AssociateError(int number, std::string source, const std::string& description)
        : std::runtime_error(description), Number(number), Source(std::move(source)) {}
    int Number;
    std::string Source;
    std::string Description() const { return what(); }
};

class CAssociate {
  public:
    explicit CAssociate(FileTypes& fileTypes) : fileTypes_(fileTypes) {}

    std::string Title;
    std::string Class;
    std::string Extension;
    std::string AppCommand;
    std::string DefaultIcon;
    std::string MenuItem;

    // Empty when the desktop took the registration; otherwise why not.
    std::string Associate();

  private:
    FileTypes& fileTypes_;
};

} // namespace vel
