/*
 * Finds folders where the game may be installed. A small tokenizer turns Steam's library list into
 * quoted texts and braces. The walk over those tokens keeps a stack of open block keys and
 * collects absolute folder paths from either layout. QuakeInstallPlaces joins fixed home and
 * system paths with the library folders read from each Steam root, keeping each path once.
 */
#include "platform/posix/steam_libraries.h"

#include "platform/posix/regular_file.h"

#include <algorithm>
#include <cstdint>

namespace vel {

namespace {
constexpr std::int64_t kMaxVdfBytes = 1 << 20;
// The walk stops once 64 folders are collected, so later entries in a longer list are ignored.
constexpr size_t kMaxLibraries = 64;

struct Token {
    enum Kind { Text, Open, Close } kind;
    std::string text;
};

// Quoted texts (with the backslash escapes Steam writes) and braces; anything else ends the
// reading, as a damaged file gives no more trustworthy folders.
std::vector<Token> Tokens(const std::string& s) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
        } else if (c == '{' || c == '}') {
            out.push_back({c == '{' ? Token::Open : Token::Close, {}});
            ++i;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            // A // comment runs to the end of the line; the newline itself is skipped on the next
            // pass, and a comment with no newline ends the reading.
            i = s.find('\n', i);
            if (i == std::string::npos) break;
        } else if (c == '"') {
            std::string text;
            ++i;
            bool closed = false;
            while (i < s.size()) {
                char d = s[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d == '\\' && i < s.size()) d = s[i++];
                text += d;
            }
            // An unclosed quote drops that text and ends the reading; the tokens read before it
            // are still returned.
            if (!closed) break;
            out.push_back({Token::Text, std::move(text)});
        } else {
            break;
        }
    }
    return out;
}

bool AllDigits(const std::string& s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void AddOnce(std::vector<std::string>& list, std::string dir) {
    // Trailing slashes are cut so that "/mnt/lib/" and "/mnt/lib" count once, but a lone "/"
    // stays.
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    if (std::find(list.begin(), list.end(), dir) == list.end()) list.push_back(std::move(dir));
}

std::string ReadSmallFile(const std::string& path) {
    // The read may go one byte past the bound, so a result longer than kMaxVdfBytes shows the file
    // is too big; a failed or oversized read gives empty text, which yields no folders.
    std::optional<std::string> bytes = ReadRegularFile(path, 0, kMaxVdfBytes + 1);
    // A file beyond the bound is not a library list Steam wrote.
    if (!bytes || static_cast<std::int64_t>(bytes->size()) > kMaxVdfBytes) return {};
    return *bytes;
}
} // namespace

std::vector<std::string> SteamLibraryFolders(const std::string& vdf) {
    std::vector<std::string> folders;
    std::vector<Token> tokens = Tokens(vdf);
    std::vector<std::string> keys; // the key of each open block
    for (size_t i = 0; i < tokens.size() && folders.size() < kMaxLibraries; ++i) {
        const Token& t = tokens[i];
        // A close brace ends the innermost block; one with no block open means the braces are
        // unbalanced, and the walk stops.
        if (t.kind == Token::Close) {
            if (keys.empty()) break;
            keys.pop_back();
            continue;
        }
        if (t.kind == Token::Open) break; // a block without a key
        if (i + 1 >= tokens.size()) break;
        const Token& next = tokens[i + 1];
        // A text followed by an open brace names a block, such as "libraryfolders" or "0"; both
        // the key and the brace are consumed.
        if (next.kind == Token::Open) {
            keys.push_back(t.text);
            ++i;
            continue;
        }
        if (next.kind != Token::Text) break;
        ++i;
        // New layout: inside the blocks "libraryfolders" and "0", the pair "path" "/mnt/games"
        // sees two keys, the second all digits, so /mnt/games is taken. Old layout: in the outer
        // block, "1" "/mnt/games" has a numeric key. Empty or relative values are skipped.
        bool newLayout = keys.size() == 2 && AllDigits(keys[1]) && t.text == "path";
        bool oldLayout = keys.size() == 1 && AllDigits(t.text);
        if ((newLayout || oldLayout) && !next.text.empty() && next.text[0] == '/')
            AddOnce(folders, next.text);
    }
    return folders;
}

std::vector<std::string> QuakeInstallPlaces(const std::string& home) {
    std::vector<std::string> places;
    const std::string steamRoots[] = {home + "/.steam/steam", home + "/.local/share/Steam",
                                      home +
                                          "/.var/app/com.valvesoftware.Steam/.local/share/Steam"};
    const std::string game = "/steamapps/common/Quake 2";
    // The game folders of the first two Steam roots come first, then each root's libraries in
    // turn; the third root's own game folder is placed just before its libraries, after those of
    // the first two.
    for (size_t i = 0; i < 2; ++i)
        AddOnce(places, steamRoots[i] + game);
    for (size_t i = 0; i < 3; ++i) {
        if (i == 2) AddOnce(places, steamRoots[i] + game);
        for (const auto& library :
             SteamLibraryFolders(ReadSmallFile(steamRoots[i] + "/steamapps/libraryfolders.vdf")))
            AddOnce(places, library + game);
    }
    for (const char* rest : {"/GOG Games/Quake II", "/Games/quake2", "/.yq2"})
        AddOnce(places, home + rest);
    AddOnce(places, "/usr/share/games/quake2");
    AddOnce(places, "/usr/local/share/games/quake2");
    return places;
}

} // namespace vel
