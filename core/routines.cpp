/*
 * Routines carries out its work through the Platform it was built with. Log lines reach the
 * platform log only while the globals' debug mode is on. A file counts as present when a listing
 * of it returns anything. Message boxes and event pumping go through the platform dialogs, and
 * shell opening falls back to the program folder when no working folder is given.
 */
#include "core/routines.h"

#include "core/shared_routines.h"
#include "core/text.h"

#include <cstdio>

namespace vel {

void Routines::WriteLog(const std::string& text) {
    if (g_.DebugMode) p_.log.AppendLine(text);
}

bool Routines::FileExists(const std::string& path) {
    // An empty path is answered false without asking the platform.
    if (path.empty()) return false;
    return !p_.files.List(path, true).empty();
}

void Routines::EnsureFile(const std::string& path) {
    if (!FileExists(path)) p_.files.WriteAll(path, "");
}

std::string Routines::SwitchValue(const std::string& key) const {
    const SwitchWord* sw = switches_.Find(key);
    // A switch that is missing, or given with no value, yields "".
    return sw ? Lower(sw->value) : "";
}

std::string Routines::ReplaceText(const std::string& text, const std::string& find,
                                  const std::string& replacement) {
    if (find.empty()) return text;
    auto contains = [](const std::string& t, const std::string& f) {
        return Like(Lower(t), "*" + Lower(f) + "*");
    };
    if (!contains(text, find)) return text;
    // A replacement holding the searched text would be found again for ever; the pattern test
    // alone misses a literal "#" or "[x]", so the plain search guards too.
    if (EqualIgnoringCase(replacement, find) || contains(replacement, find) ||
        Find(replacement, find, true) != std::string::npos)
        return text;
    std::string result = text;
    // Each pass searches the whole result again from its start, so the guard above is what makes
    // this loop end.
    for (size_t at = Find(result, find, true); at != std::string::npos;
         at = Find(result, find, true)) {
        result.replace(at, find.size(), replacement);
        // The dialogs' events are pumped once for every replacement made.
        DoEvents();
    }
    return result;
}

int Routines::ShellOpen(const std::string& file, const std::string& workingDir) {
    return p_.shell.Open(file, workingDir.empty() ? p_.programDir : workingDir);
}

int Routines::OpenTextFile(const std::string& file) {
    int result = ShellOpen(file);
    // Only the no-program result leads to the message; success and other failures are returned
    // unchanged.
    if (result != kShellNoProgram) return result;
    // The desktop chooses a program by the file's ending, or by its text when it has none.
    std::string name = LastNameIn(file);
    size_t dot = name.rfind('.');
    // For example, "notes.TXT" gives ".txt", while "readme" or ".profile" gives "text".
    std::string kind = dot == std::string::npos || dot == 0 ? "text" : Lower(name.substr(dot));
    MsgBox("No program is set up to open '" + p_.files.ShownPath(file) +
               "'.\r\nInstall a text editor, or choose one for " + kind +
               " files in your desktop's settings.",
           MsgButtons::OK, MsgIcon::Information, "No Text Editor");
    return result;
}

MsgAnswer Routines::MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                           const std::string& title, int defaultButton) {
    // An empty title is swapped for kAppTitle here, so callers may leave it out.
    return p_.dialogs.MsgBox(Message{text, title.empty() ? std::string(kAppTitle) : title, buttons,
                                     icon, defaultButton});
}

void Routines::DoEvents(int times) {
    // A count of zero or less pumps nothing.
    for (int i = 0; i < times; ++i)
        p_.dialogs.DoEvents();
}

std::string Routines::NowText() {
    DateTime t = p_.clock.Now();
    char buf[32];
    // Fields are zero-padded, for example 2024-03-05 07:08:09, and the 19 characters fit the
    // buffer.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return buf;
}

} // namespace vel
