/*
 * Checks that a registration's title, class, command and verb are filled, throwing AssociateError
 * with a separate number for each, before handing all six fields to FileTypes.
 */
#include "shell/c_associate.h"

namespace vel {

std::string CAssociate::Associate() {
    const char* source = "Associate Class";
    if (Title.empty())
        throw AssociateError(922, source, "Associate Class - Application title not specified");
    if (Class.empty())
        throw AssociateError(926, source, "Associate Class - Application Class name not specified");
    if (AppCommand.empty())
        throw AssociateError(930, source,
                             "Associate Class - Command line of the program not specified");
    if (MenuItem.empty())
        throw AssociateError(932, source, "Associate Class - Menu Item of program not specified");
    // Extension and DefaultIcon are passed on unchecked.
    return fileTypes_.Register({Class, Title, Extension, MenuItem, AppCommand, DefaultIcon});
}

} // namespace vel
