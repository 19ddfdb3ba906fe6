#pragma once
// A launch as a value: everything the game's command line and the server config file depend
// on, read from the window once. The texts are pure functions of it; the values are kept in
// their console words there, so a request made by hand is as safe as one read.

#include "core/frm_main.h"
#include "core/globals.h"
#include "core/platform.h"
#include "launch/mod_options.h"

#include <optional>
#include <string>
#include <vector>

namespace vel {

class DeathmatchFlags;

enum class ServerType { None, Listen, Dedicated };

// What one mod tab switched on for the game folder adds.
struct ModTabPieces {
    std::string commandPieces;            // each piece led by a blank
    std::vector<std::string> configLines; // one command each
    bool operator==(const ModTabPieces&) const = default;
};

struct LaunchRequest {
    std::string baseFolder;       // the Quake 2 folder the game runs in
    std::string cdLetter;         // the game CD's drive, as "D:"
    bool linuxGame = false;       // a Linux engine: no CD drive, names spelled as on disk
    std::string gameFolder;       // as the game is to find it; empty: none named
    std::string map;              // as the game is to find it; empty: none chosen
    std::string extraParameters;  // typed commands, passed on as they stand
    std::string alwaysExecConfig; // empty or "[none]": none
    bool multiplayer = true;
    bool join = false;       // "Join Game"; otherwise the host's pieces are prepared
    std::string hostName;    // the typed host: the server's name, or where to join
    std::string joinAddress; // the host name, or the address its alias stands for
    ServerType serverType = ServerType::Listen;
    std::string maxClients = "8";
    std::string fragLimit = "0";
    std::string timeLimit = "0";
    double dmflags = 16;                 // with the mod tab that gives it, if any
    std::optional<std::string> password; // set while the password is switched on
    std::vector<ModTabPieces> modTabs;   // each tab switched on for the game folder, in order

    // A hosted multiplayer game: its line executes the server config file.
    bool Hosted() const { return multiplayer && !join; }
    bool operator==(const LaunchRequest&) const = default;
};

// What a request is read from: the main window and what stands beside it.
struct LaunchWindow {
    const FrmMain& frm;
    const Globals& g;
    const AddressBook& book;
    DeathmatchFlags& flags;
    const ModOptions& mods;
    Platform& platform;
};

// The one reading of the window for a launch.
LaunchRequest ReadLaunchRequest(const LaunchWindow& window);

// The address an alias of the book stands for (letter case ignored), or the host as typed.
std::string ResolvedAddress(const std::string& host, const AddressBook& book);
bool IsAlias(const std::string& host, const AddressBook& book);

// The game's command line.
std::string CommandLineText(const LaunchRequest& request);
// The text of the server config file, CR LF after each line.
std::string ServerConfigText(const LaunchRequest& request);

// Pieces of the two texts.
std::string JoinPiece(const LaunchRequest& request);
std::string QuotedAddress(const LaunchRequest& request);
// The line takes the pieces of every tab switched on for the game folder.
std::string ModCommandPieces(const LaunchRequest& request);
// The file takes the lines of the first of them only.
std::vector<std::string> ModConfigLines(const LaunchRequest& request);

} // namespace vel
