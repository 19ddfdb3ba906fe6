#pragma once
// The freedesktop.org desktop entries of the launcher's verbs: the Exec line made from a
// registered command, and the MIME types an entry already lists.

#include <string>
#include <vector>

namespace vel {

// One argument of an Exec line: quoted when it holds a reserved character, "%" doubled.
// The result still needs the string escapes of a key file (EscapeDesktopValue).
std::string QuoteExecArgument(const std::string& arg);

// The key file escapes of a string value: "\" doubled, line breaks and tabs as "\n", "\t".
std::string EscapeDesktopValue(const std::string& value);

// The Exec value (escaped for the file) for a command "<program> <switches>": the program
// quoted as needed and each switch a word of its own, a quoted switch value without its quotes
// (`/mod:""` is `/mod:`); the shell's file, "%1" or `/map:"%1"`, becomes the desktop's "%f" as
// an argument of its own, so a file name reaches the program as one argument whatever it
// holds. Nothing when the command does not start with the program.
std::string ExecFromCommand(const std::string& program, const std::string& command);

// The MIME types listed by "MimeType=" in the entry's [Desktop Entry] group.
std::vector<std::string> DesktopEntryMimeTypes(const std::string& entryText);

// An earlier version's entry that still serves other types: `type` taken off its "MimeType="
// list, and hidden from menus, where the launcher's own entry lists it; every other line as it
// was, line ends included.
std::string OldDesktopEntryWithout(const std::string& entryText, const std::string& type);

struct DesktopEntry {
    std::string name;
    std::string exec; // already escaped
    std::string icon;
    std::vector<std::string> mimeTypes;
    bool noDisplay = false;
};

std::string DesktopEntryText(const DesktopEntry& entry);

} // namespace vel
