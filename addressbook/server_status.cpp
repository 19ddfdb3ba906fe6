#include "addressbook/server_status.h"

#include "core/unicode_case.h"

#include <climits>

namespace vel {

namespace {

constexpr std::string_view kOutOfBand("\xff\xff\xff\xff", 4);

// A text fit for a window or a log line: no control characters, and UTF-8 throughout. Quake 2
// draws a byte with the high bit set as the same character in another colour, so a text that
// is not UTF-8 is read that way.
std::string CleanText(std::string_view raw) {
    const bool utf8 = IsUtf8(raw);
    std::string out;
    out.reserve(raw.size());
    for (char ch : raw) {
        unsigned char b = static_cast<unsigned char>(ch);
        if (!utf8) b &= 0x7f;
        if (b < 0x20 || b == 0x7f) continue;
        out += static_cast<char>(b);
    }
    return out;
}

// An optionally signed whole number at the start of the text, blanks before it skipped; it is
// held to the range of int. `at` moves past it.
std::optional<int> ReadInt(std::string_view s, size_t& at) {
    while (at < s.size() && s[at] == ' ')
        ++at;
    bool negative = false;
    if (at < s.size() && (s[at] == '-' || s[at] == '+')) negative = s[at++] == '-';
    size_t first = at;
    long long v = 0;
    for (; at < s.size() && s[at] >= '0' && s[at] <= '9'; ++at)
        if (v <= INT_MAX) v = v * 10 + (s[at] - '0');
    if (at == first) return std::nullopt;
    if (v > INT_MAX) v = INT_MAX;
    return static_cast<int>(negative ? -v : v);
}

int IntOf(std::string_view s) {
    size_t at = 0;
    return ReadInt(s, at).value_or(0);
}

// "frags ping "name"": the name is what stands between the first and the last quote, or the
// rest of the line when it is not quoted.
std::optional<ServerPlayer> ParsePlayer(std::string_view line) {
    size_t at = 0;
    auto frags = ReadInt(line, at);
    if (!frags) return std::nullopt;
    auto ping = ReadInt(line, at);
    if (!ping) return std::nullopt;
    std::string_view rest = line.substr(at);
    size_t open = rest.find('"');
    size_t close = rest.rfind('"');
    std::string_view name = rest;
    if (open != std::string_view::npos && close > open)
        name = rest.substr(open + 1, close - open - 1);
    else
        while (!name.empty() && name.front() == ' ')
            name.remove_prefix(1);
    return ServerPlayer{CleanText(name), *frags, *ping};
}

std::string CountText(const ServerStatus& s) {
    return std::to_string(s.players.size()) + "/" + std::to_string(s.maxPlayers);
}

} // namespace

std::string ServerStatusQuery() {
    return std::string(kOutOfBand) + "status\n";
}

std::optional<ServerStatus> ParseServerStatus(std::string_view d) {
    constexpr std::string_view kPrint = "print\n";
    if (d.substr(0, kOutOfBand.size()) != kOutOfBand) return std::nullopt;
    d.remove_prefix(kOutOfBand.size());
    if (d.substr(0, kPrint.size()) != kPrint) return std::nullopt;
    d.remove_prefix(kPrint.size());

    ServerStatus s;
    s.answered = true;
    size_t end = d.find('\n');
    std::string_view info = d.substr(0, end);
    std::string_view players =
        end == std::string_view::npos ? std::string_view() : d.substr(end + 1);

    // "\key\value\key\value..."; the first of a repeated key counts, as in the engine.
    bool seenHost = false, seenMap = false, seenGame = false, seenGameName = false, seenMax = false,
         seenPass = false;
    std::string gameName;
    if (!info.empty() && info.front() == '\\') info.remove_prefix(1);
    while (!info.empty()) {
        size_t k = info.find('\\');
        std::string_view key = info.substr(0, k);
        std::string_view value;
        if (k == std::string_view::npos) {
            info = {};
        } else {
            info.remove_prefix(k + 1);
            size_t v = info.find('\\');
            value = info.substr(0, v);
            info = v == std::string_view::npos ? std::string_view() : info.substr(v + 1);
        }
        auto take = [&](std::string_view name, bool& seen) {
            if (key != name || seen) return false;
            seen = true;
            return true;
        };
        if (take("hostname", seenHost))
            s.hostName = CleanText(value);
        else if (take("mapname", seenMap))
            s.map = CleanText(value);
        else if (take("game", seenGame))
            s.game = CleanText(value);
        else if (take("gamename", seenGameName))
            gameName = CleanText(value);
        else if (take("maxclients", seenMax))
            s.maxPlayers = IntOf(value);
        else if (take("needpass", seenPass))
            s.needPassword = IntOf(value) != 0;
    }
    // The game cvar is set only for a mod; the game library names itself otherwise.
    if (s.game.empty()) s.game = gameName;

    while (!players.empty()) {
        size_t e = players.find('\n');
        std::string_view line = players.substr(0, e);
        players = e == std::string_view::npos ? std::string_view() : players.substr(e + 1);
        if (auto p = ParsePlayer(line)) s.players.push_back(std::move(*p));
    }
    return s;
}

std::string StatusSummary(const ServerStatus& s) {
    if (!s.answered) return "no answer";
    return s.hostName + ", " + s.map + ", " + CountText(s) + ", " + std::to_string(s.ping) + " ms";
}

std::string StatusBrief(const ServerStatus& s) {
    if (!s.answered) return "no answer";
    return std::to_string(s.ping) + " ms  " + CountText(s);
}

std::string StatusDetails(const ServerStatus& s) {
    if (!s.answered) return "no answer";
    std::string out = "Host name: " + s.hostName + "\nMap: " + s.map + "\nGame: " + s.game +
                      "\nPlayers: " + CountText(s) + "\nPing: " + std::to_string(s.ping) + " ms";
    if (s.needPassword) out += "\nPassword needed";
    for (const ServerPlayer& p : s.players)
        out += "\n  " + p.name + ": " + std::to_string(p.frags) + " frags, " +
               std::to_string(p.ping) + " ms";
    return out;
}

} // namespace vel
