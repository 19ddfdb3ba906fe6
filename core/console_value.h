#pragma once
// Values the launcher hands the game as console text (VelServer.cfg, the game's command line).
// A value must stay inside its own word: a double quote would end it and a line break or other
// control character would start a new command. Typed values are refused (the caller tells the
// player); values from files, settings, profiles, switches and names lose those characters.

#include <string>

namespace vel {

// What in `value` cannot stand inside one console word, as the player reads it ("a double
// quote", "a line break", "a control character"); empty when nothing.
std::string UnsafeInValue(const std::string& value);

// The value without double quotes and control characters.
std::string KeptInWord(const std::string& value);

// A value of a command the game runs once started ("+connect", "+exec" on its command line):
// the game parts those commands at every "+", quoted or not, so a "+" is unsafe there too.
std::string UnsafeInStartCommand(const std::string& value);
std::string KeptInStartCommand(const std::string& value);

// A value the game keeps in its server info (the host name): the game refuses one holding ";"
// or a backslash and leaves one of 64 bytes or more out of what players' server lists read, so the
// server would run as "noname" or without a name. The box telling a typed value so, or empty
// when the value fits; `what` names the value ("host name").
std::string ServerInfoRefusal(const std::string& what, const std::string& value);
// The value kept in its word, without ";" and backslashes.
std::string KeptInServerInfo(const std::string& value);

// The extra parameters hold commands on purpose: only their line breaks go.
std::string WithoutLineBreaks(const std::string& value);

// A value written without quotes ("set password x", "+set maxclients 8"): kept in its word, and
// quoted when a blank, ";" or a letter outside ASCII would otherwise end it, or the game would
// read "$" or "//" in it.
std::string BareWord(const std::string& value);

} // namespace vel

namespace vel {

// The box that refuses a typed value holding `unsafe` (as UnsafeInValue names it); `what` names
// the value ("host name").
std::string UnsafeValueText(const std::string& what, const std::string& unsafe);
inline constexpr const char* kUnsafeValueTitle = "Not A Valid Value";

} // namespace vel
