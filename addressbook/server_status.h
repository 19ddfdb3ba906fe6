#pragma once
// What a Quake 2 server says about itself: the answer to the out-of-band "status" query, read
// into the fields the address book shows, and the texts that show them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vel {

struct ServerPlayer {
    std::string name;
    int frags = 0;
    int ping = 0;
    bool operator==(const ServerPlayer&) const = default;
};

struct ServerStatus {
    bool answered = false;
    std::string hostName;
    std::string map;
    std::string game;
    int maxPlayers = 0;
    bool needPassword = false;
    std::vector<ServerPlayer> players;
    int ping = 0; // round trip in milliseconds, measured by the client
};

// Four bytes 0xFF, then the command.
std::string ServerStatusQuery();

// One datagram read as a status answer; nothing when it is not one. Missing or damaged fields
// stay empty or zero; texts lose control characters, and bytes that are not UTF-8 are read as
// Quake 2's coloured characters (the high bit cleared).
std::optional<ServerStatus> ParseServerStatus(std::string_view datagram);

// "status box, testdm, 0/8, 12 ms", or "no answer".
std::string StatusSummary(const ServerStatus& s);
// Ping and players for a line beside an alias: "12 ms  0/8", or "no answer".
std::string StatusBrief(const ServerStatus& s);
// Every field, one line each, the players last with their frags and ping.
std::string StatusDetails(const ServerStatus& s);

} // namespace vel
