#pragma once
// Routines every window uses that need nothing but their arguments.

#include "core/controls.h"

#include <string>

namespace vel {

// The part after the last backslash ("" for a path ending in one).
std::string FileNameOf(const std::string& path);
std::string DropRight(const std::string& text, int n);
// Wildcards inside `find` keep their pattern meaning.
bool ContainsText(const std::string& text, const std::string& find);
// Whether a command-line text already holds a command, ignoring case; a command with a
// bracket or "#" in it is found as typed too.
bool HoldsCommand(const std::string& text, const std::string& command);
bool ValidFileName(const std::string& name, bool deviceNamesReserved = true);
bool ValidMapName(const std::string& NewName);
// The value after `find` in `text`: quoted values keep their blanks; compareMode 1 ignores case.
std::string SwitchValue(const std::string& find, const std::string& text, int compareMode,
                        const std::string& fallback, char quote = '"');
// The value of a switch naming a file or folder, read with the case it was given in. `whole` is
// false when the name holds a double quote, which the command line cannot carry: `value` is then
// the text as far as it could be read, for showing only.
// The command line with the value of every switch but "/go:" blanked out, so that a switch word
// inside another switch's value ("/addcom:"+exec cfg/debug.cfg"", "/hostname:lan/end") is
// part of that value and never read as a switch. A quoted value ends at the quote that closes
// it; a doubled quote inside stands for one.
std::string SwitchWords(const std::string& commandLine);
struct PathValue {
    std::string value;
    bool whole = true;
};
PathValue PathSwitchValue(const std::string& key, const std::string& commandLine);
// Lower-cased character-code order. Items equal but for case may end in either order.
void SortList(ItemList& list, bool ascending);

} // namespace vel
