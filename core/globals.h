#pragma once
// The launcher-wide settings and run state, and the address book they share.

#include <array>
#include <string>

namespace vel {

inline constexpr const char* kAppTitle = "Velmora - Marrow Edition";
inline constexpr const char* kVersion = "2.02";

struct Globals {
    bool AlwaysSave = false;
    bool CheckAllErrors = false;
    std::string AlwaysIncCommand;
    std::string AlwaysExecCFG;
    std::string CDLetter;
    int UserCommandCount = 0;
    bool DelAllMapFiles = false;
    bool CheckForMaps = false;
    bool AutoJoin = false;
    bool AddIDMaps = false;
    bool AutoCreateAutoexec = false;
    // The program that starts the game where the platform chooses one; empty: find it.
    std::string GameProgram;

    // Server settings carried between the store and profiles.
    int AllowDownload = 0;
    int AllowDownloadPlayers = 0;
    int AllowDownloadModels = 0;
    int AllowDownloadSounds = 0;
    int AllowDownloadMaps = 0;
    int FloodMsgs = 0;
    int FloodPerSecond = 0;
    int FloodWaitDelay = 0;
    int FilterBan = 0;

    bool DebugMode = false;
    std::string ConsoleLogDir;

    // Window-level state of the main window.
    std::string OldcboHostName;
    std::string EditCfgName;
    int FirstRun = 0;
    bool InterfaceShown = false;
    bool LaunchNow = false;
};

struct AddressEntry {
    std::string Alias;
    std::string Address;
};

inline constexpr int kAddressSlots = 129;

struct AddressBook {
    std::array<AddressEntry, kAddressSlots> entries;
    int AddressCount = 0;
};

} // namespace vel
