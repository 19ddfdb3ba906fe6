/*
 * Builds and rewrites freedesktop.org desktop entry text. ExecFromCommand splits a registered
 * command with SplitCommandLine and turns each word into an Exec argument through
 * QuoteExecArgument, with the shell's "%1" becoming the desktop's "%f"; the finished line goes
 * through EscapeDesktopValue once. DesktopEntryText writes a new entry around such an Exec value.
 * DesktopEntryMimeTypes reads the types an existing entry lists. OldDesktopEntryWithout copies an
 * entry line by line, changing only the lines of its [Desktop Entry] group.
 */
#include "platform/posix/desktop_entry.h"

#include "core/text.h"
#include "core/unicode_case.h"
#include "platform/command_split.h"

#include <algorithm>
#include <sstream>

namespace vel {

namespace {
bool IsReserved(char c) {
    // Any of these characters makes QuoteExecArgument quote the whole argument; inside the quotes
    // only four of them need a backslash.
    static const std::string reserved = " \t\n\"'\\><~|&;$*?#()`";
    return reserved.find(c) != std::string::npos;
}

// A percent sign would otherwise be read as a field code: "50%" becomes "50%%".
std::string DoublePercent(const std::string& s) {
    std::string out;
    for (char c : s) {
        out += c;
        if (c == '%') out += '%';
    }
    return out;
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// The types of a "MimeType=" value, each without its blanks.
std::vector<std::string> TypeList(const std::string& value) {
    std::vector<std::string> types;
    std::istringstream list(Trim(value));
    for (std::string each; std::getline(list, each, ';');)
        if (!Trim(each).empty()) types.push_back(Trim(each));
    return types;
}
} // namespace

std::string QuoteExecArgument(const std::string& arg) {
    std::string plain = DoublePercent(arg);
    // An empty argument is quoted as well, so it still stands as one argument of its own.
    bool quote = plain.empty() || std::any_of(plain.begin(), plain.end(), IsReserved);
    if (!quote) return plain;
    std::string out = "\"";
    for (char c : plain) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string EscapeDesktopValue(const std::string& value) {
    std::string out;
    for (char c : value) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string ExecFromCommand(const std::string& program, const std::string& command) {
    // The program must match exactly, letter case included, and be followed by a blank or the end:
    // program "/g/q2" with command "/g/q2x /go" gives nothing.
    if (program.empty() || command.compare(0, program.size(), program) != 0) return {};
    if (command.size() > program.size() && command[program.size()] != ' ') return {};
    std::string exec = QuoteExecArgument(program);
    const std::string shellFile = "\"%1\"";
    for (std::string word : SplitCommandLine(command.substr(program.size()))) {
        size_t at = word.find(shellFile);
        std::string arg;
        // The key is compared in lower case, so `/MAP:"%1"` also becomes a lone "%f".
        if (word == shellFile || Lower(word) == "/map:" + shellFile) {
            // The launcher takes a lone file as "/map:" names it, and a field code standing
            // alone is the one form every desktop's parser expands.
            arg = "%f";
        } else if (at == std::string::npos) {
            // The program quotes a switch's value itself where the game needs it.
            size_t open = word.find(":\"");
            // Example: `/mod:"ctf"` has open 4, its last character is the only quote after open+2,
            // and it becomes `/mod:ctf`; `/mod:""` (size 7, the quote at 6 is the last) becomes
            // `/mod:`. A value holding another quote is left whole.
            if (open != std::string::npos && word.size() >= open + 3 && word.back() == '"' &&
                word.find('"', open + 2) == word.size() - 1)
                word = word.substr(0, open + 1) + word.substr(open + 2, word.size() - open - 3);
            arg = QuoteExecArgument(word);
        } else {
            // A field code may not stand inside quotes; the text around it is a switch key.
            auto part = [](const std::string& s) { return s.empty() ? s : QuoteExecArgument(s); };
            // Example: `/use:"%1"` gives at 5, the plain prefix "/use:" and an empty rest, so
            // `/use:%f`.
            arg = part(word.substr(0, at)) + "%f" + part(word.substr(at + shellFile.size()));
        }
        exec += " " + arg;
    }
    // Escaping comes after quoting, so each backslash that QuoteExecArgument added is doubled
    // here.
    return EscapeDesktopValue(exec);
}

std::vector<std::string> DesktopEntryMimeTypes(const std::string& entryText) {
    std::vector<std::string> types;
    std::istringstream in(entryText);
    std::string line;
    bool inEntry = false;
    while (std::getline(in, line)) {
        std::string t = Trim(line);
        // Every group header decides afresh, so keys of any other group are skipped.
        if (!t.empty() && t[0] == '[') {
            inEntry = t == "[Desktop Entry]";
            continue;
        }
        size_t eq = t.find('=');
        if (!inEntry || eq == std::string::npos || Trim(t.substr(0, eq)) != "MimeType") continue;
        // A later "MimeType=" line of the group replaces the list of an earlier one.
        types = TypeList(t.substr(eq + 1));
    }
    return types;
}

std::string OldDesktopEntryWithout(const std::string& entryText, const std::string& type) {
    std::string out;
    bool inEntry = false;
    for (size_t from = 0; from < entryText.size();) {
        size_t end = entryText.find('\n', from);
        // Each line keeps its own "\n", so lines that are not changed are copied byte for byte.
        end = end == std::string::npos ? entryText.size() : end + 1;
        std::string line = entryText.substr(from, end - from);
        from = end;
        // For a line of only "\n", find_last_not_of gives npos and npos + 1 wraps to 0, so the
        // body is empty and the whole line is its ending.
        const size_t bodyEnd = line.find_last_not_of("\r\n") + 1;
        const std::string lineEnd = line.substr(std::min(bodyEnd, line.size()));
        std::string t = Trim(line.substr(0, bodyEnd));
        size_t eq = t.find('=');
        std::string key = eq == std::string::npos ? std::string() : Trim(t.substr(0, eq));
        if (!t.empty() && t[0] == '[') {
            inEntry = t == "[Desktop Entry]";
            // A last line without an ending gets "\n", so that "NoDisplay=true" still stands on a
            // line of its own.
            const std::string end = lineEnd.empty() ? "\n" : lineEnd;
            if (inEntry) line = line.substr(0, bodyEnd) + end + "NoDisplay=true" + end;
        } else if (inEntry && (key == "NoDisplay" || key == "Categories")) {
            // The group's old NoDisplay and Categories lines are dropped, so the line written
            // after the header is the only one.
            continue;
        } else if (inEntry && key == "MimeType") {
            std::string kept;
            for (const std::string& each : TypeList(t.substr(eq + 1)))
                if (!EqualIgnoringCase(each, type)) kept += each + ";";
            // Kept types are written again without their blanks: "a; b;" without "b" becomes
            // "MimeType=a;", and with nothing left it is "MimeType=".
            line = "MimeType=" + kept + lineEnd;
        }
        out += line;
    }
    return out;
}

std::string DesktopEntryText(const DesktopEntry& e) {
    std::string text = "[Desktop Entry]\nType=Application\nName=" + EscapeDesktopValue(e.name) +
                       "\nExec=" + e.exec + "\nIcon=" + EscapeDesktopValue(e.icon) +
                       "\nTerminal=false\n";
    if (!e.mimeTypes.empty()) {
        text += "MimeType=";
        for (const std::string& t : e.mimeTypes)
            text += t + ";";
        text += "\n";
    }
    // An entry is either hidden from menus or listed under Game, never both.
    text += e.noDisplay ? "NoDisplay=true\n" : "Categories=Game;\n";
    return text;
}

} // namespace vel
