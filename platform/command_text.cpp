#include "platform/command_text.h"

#include "core/shared_routines.h"
#include "core/text.h"
#include "platform/posix/names_in_any_case.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sys/stat.h>

namespace vel {

namespace {
bool IsLetters(const std::string& s, size_t from, size_t to) {
    if (from >= to) return false;
    for (size_t i = from; i < to; ++i)
        if (!std::isalpha(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

// A path as the launcher reads it: the home folder for "~", and "\" for every "/".
std::string LauncherPath(std::string path, const std::string& home) {
    if (path == "~" || path.rfind("~/", 0) == 0) path = home + path.substr(1);
    // A "\\" of the name itself would read as a folder: it is written as a quote, which makes
    // the name one the launcher refuses.
    for (char& c : path)
        c = c == '/' ? '\\' : c == '\\' ? '"' : c;
    return path;
}

// A relative path given after "/path:", "/use:" or "/map:" names something in the folder the
// launcher was started in, though the Quake 2 folder becomes the current one: a value holding
// a "/", or naming what is there (a folder for "/path:", a file for the others), gets that
// folder in front. A bare name that is no such thing there ("/map:q2dm1", "/map:ctf" beside the
// ctf folder) stays a name.
std::string CallersPath(const std::string& value, const std::string& lowerKey,
                        const std::string& startDir) {
    if (startDir.empty() || value.empty() || value[0] == '/' || value[0] == '~') return value;
    auto inStart = [&startDir](const std::string& name) {
        return startDir + (startDir.back() == '/' ? "" : "/") + name;
    };
    if (value.find('/') != std::string::npos) return inStart(value);
    // Found in any letter case, as every existing name is.
    auto there = [&](const std::string& name, bool folder) {
        for (const std::string& n : NamesInAnyCase(startDir, name)) {
            std::error_code none;
            std::string p = inStart(n);
            if (folder ? std::filesystem::exists(p, none)
                       : std::filesystem::is_regular_file(p, none))
                return true;
        }
        return false;
    };
    if (there(value, lowerKey == "/path:") || (lowerKey == "/use:" && there(value + ".vel", false)))
        return inStart(value);
    return value;
}

// Extra parameters may quote words of their own ("+set name "Big Boss""): in quotes, each of
// theirs doubled, so that the whole reaches the game as given.
std::string ExtraParameters(const std::string& value) {
    std::string out = "\"";
    for (char c : value)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::string QuotedIfBlank(const std::string& s) {
    return s.find_first_of(" \t") == std::string::npos ? s : "\"" + s + "\"";
}

// "/key:value", a key of letters.
bool IsSwitch(const std::string& arg) {
    size_t colon = arg.find(':');
    return !arg.empty() && arg[0] == '/' && colon != std::string::npos && IsLetters(arg, 1, colon);
}

bool NamesAPath(const std::string& lowerKey) {
    return lowerKey == "/path:" || lowerKey == "/use:" || lowerKey == "/map:";
}

bool NamesSomething(const std::string& lowerKey) {
    return NamesAPath(lowerKey) || lowerKey == "/mod:" || lowerKey == "/hostname:" ||
           lowerKey == "/addcom:";
}

// Flags written together ("/debug/nocheck"): each part letters only, and nothing of that path
// on disk.
bool IsFlagGroup(const std::string& arg) {
    if (arg.size() < 2 || arg[0] != '/') return false;
    for (size_t from = 1, to; from <= arg.size(); from = to + 1) {
        to = std::min(arg.find('/', from), arg.size());
        if (to == from || !IsLetters(arg, from, to)) return false;
    }
    std::error_code none;
    return !std::filesystem::exists(arg, none);
}

// A lone argument naming an existing file is the file to open, as the desktop gives it; a
// relative name is taken from the folder the launcher starts in. A path named like a map, demo
// or cinematic is that file even when it is a folder, or, given whole, gone: opening it then
// fails as a file that cannot be copied rather than starting the last map.
bool NamesAFile(std::string& arg, const std::string& startDir) {
    // A word without a folder ("10" after "/go:wait"), a flag ("/end") or a switch is never
    // taken.
    if (arg.find('/') == std::string::npos ||
        (arg[0] == '/' && arg.find('/', 1) == std::string::npos) || IsSwitch(arg))
        return false;
    std::string full = arg;
    if (arg[0] != '/') {
        std::error_code ec;
        std::string from = startDir.empty() ? std::filesystem::current_path(ec).string() : startDir;
        if (ec) return false;
        full = from + (from.back() == '/' ? "" : "/") + arg;
    }
    // A folder the shell completed ends in "/".
    while (full.size() > 1 && full.back() == '/')
        full.pop_back();
    const bool namedLikeAMap = !FileTypeDir(full).empty();
    struct stat st;
    const bool there = ::stat(full.c_str(), &st) == 0;
    if (there ? S_ISDIR(st.st_mode) && !namedLikeAMap : arg[0] != '/' || !namedLikeAMap)
        return false;
    arg = full;
    return true;
}
} // namespace

std::string CommandTextFromArguments(const std::vector<std::string>& args, const std::string& home,
                                     const std::string& startDir) {
    // A "/map:" of the caller's own wins over a file given alone, wherever each stands.
    const bool mapGiven = std::any_of(args.begin(), args.end(), [](const std::string& arg) {
        return IsSwitch(arg) && Lower(arg.substr(0, arg.find(':') + 1)) == "/map:";
    });
    std::string text;
    for (std::string arg : args) {
        if (!mapGiven && NamesAFile(arg, startDir)) arg = "/map:" + arg;
        std::string word;
        if (IsSwitch(arg)) {
            size_t colon = arg.find(':');
            std::string key = arg.substr(0, colon + 1);
            std::string value = arg.substr(colon + 1);
            std::string lowerKey = Lower(key);
            if (NamesAPath(lowerKey))
                value = LauncherPath(CallersPath(value, lowerKey, startDir), home);
            if (lowerKey == "/mod:") value = WithoutTrailingSeparators(value);
            if (lowerKey == "/addcom:" && value.find('"') != std::string::npos)
                word = key + ExtraParameters(value);
            else
                word = key + (NamesSomething(lowerKey) ? QuotedIfBlank(value) : value);
        } else if (!arg.empty() && arg[0] == '/' && IsLetters(arg, 1, arg.size())) {
            word = arg; // a flag such as "/debug"
        } else if (IsFlagGroup(arg)) {
            word = arg;
        } else if (arg.find('/') != std::string::npos || arg.rfind("~", 0) == 0) {
            word = QuotedIfBlank(LauncherPath(arg, home));
        } else {
            word = QuotedIfBlank(arg);
        }
        text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

} // namespace vel
