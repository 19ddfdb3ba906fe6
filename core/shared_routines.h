#pragma once
// Routines every window uses that need nothing but their arguments.

#include "core/controls.h"

#include <string>

namespace vel {

// The part after the last backslash ("" for a path ending in one).
std::string FileNameOf(const std::string& path);
// The part after the last "\" or "/": the name in a path of either kind, a native one too.
std::string LastNameIn(const std::string& path);
// A folder's name without the "/" or "\" that a picker, the shell's completion or a Windows
// habit leaves after it (a lone separator stays): the engine takes a mod by name, not a path.
std::string WithoutTrailingSeparators(std::string name);
std::string DropRight(const std::string& text, int n);
// "maps\", "demos\", "video\" or "" by the name's extension: a map, demo or cinematic and
// the folder of baseq2 it goes in.
std::string FileTypeDir(const std::string& filename);
// Wildcards inside `find` keep their pattern meaning.
bool ContainsText(const std::string& text, const std::string& find);
// Whether a command-line text already holds a command, ignoring case; a command with a
// bracket or "#" in it is found as typed too.
bool HoldsCommand(const std::string& text, const std::string& command);
bool ValidFileName(const std::string& name, bool deviceNamesReserved = true);
bool ValidMapName(const std::string& NewName);
// Lower-cased character-code order. Items equal but for case may end in either order.
void SortList(ItemList& list, bool ascending);

} // namespace vel
