/*
 * Edits a mimeapps.list text as a list of lines. EditEntry finds a group header, merges every line
 * of one MIME type in that group into a single deduplicated semicolon list, applies an edit to it,
 * and writes it back where the first such line stood. MimeAppsWith runs up to three edits in order
 * (defaults, added, removed) and rejoins the lines, each followed by "\n".
 */
#include "platform/posix/mime_apps_list.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace vel {

namespace {
using Ids = std::vector<std::string>;

// CR is trimmed as well, so lines of a CR LF file still compare equal; an all-blank string gives
// empty.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// A trailing newline adds no empty line: "a\nb\n" gives {"a","b"}, and empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t nl = text.find('\n', at);
        if (nl == std::string::npos) nl = text.size();
        lines.push_back(text.substr(at, nl - at));
        at = nl + 1;
    }
    return lines;
}

// Empty pieces are dropped: "a.desktop; ;b.desktop;" gives {"a.desktop","b.desktop"}.
Ids Split(const std::string& value) {
    Ids ids;
    size_t at = 0;
    while (at <= value.size()) {
        size_t semi = value.find(';', at);
        if (semi == std::string::npos) semi = value.size();
        std::string id = Trim(value.substr(at, semi - at));
        if (!id.empty()) ids.push_back(id);
        at = semi + 1;
    }
    return ids;
}

// Each id is followed by ";", so {a,b} gives "a;b;".
std::string Joined(const Ids& ids) {
    std::string s;
    for (const std::string& id : ids)
        s += id + ";";
    return s;
}

// Any line starting with "[" after trimming ends the previous group's range.
bool IsGroup(const std::string& line) {
    std::string t = Trim(line);
    return !t.empty() && t.front() == '[';
}

// Edits the type's line in a group, adding the group or the line when missing. A line whose
// list ends up empty is dropped.
void EditEntry(std::vector<std::string>& lines, const std::string& group,
               const std::string& mimeType, const std::function<void(Ids&)>& edit) {
    size_t start = lines.size();
    for (size_t i = 0; i < lines.size(); ++i)
        if (Trim(lines[i]) == "[" + group + "]") {
            start = i;
            break;
        }
    if (start == lines.size()) {
        // The group is missing, so the edit runs on an empty list; if it stays empty (for example,
        // a removal), no group is added.
        Ids ids;
        edit(ids);
        if (ids.empty()) return;
        // A blank line separates the new group, unless the text is empty or already ends blank.
        if (!lines.empty() && !Trim(lines.back()).empty()) lines.push_back("");
        lines.push_back("[" + group + "]");
        lines.push_back(mimeType + "=" + Joined(ids));
        return;
    }
    size_t end = start + 1;
    while (end < lines.size() && !IsGroup(lines[end]))
        ++end;
    // The type's lines of the group become one, where the first stood.
    Ids ids;
    size_t first = end;
    bool found = false;
    for (size_t i = end; i-- > start + 1;) {
        size_t eq = lines[i].find('=');
        if (eq == std::string::npos || Trim(lines[i].substr(0, eq)) != mimeType) continue;
        Ids more = Split(lines[i].substr(eq + 1));
        ids.insert(ids.begin(), more.begin(), more.end());
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
        first = i;
        found = true;
    }
    // Later repeats are dropped, keeping first occurrences: {a,b,a} becomes {a,b}.
    Ids unique;
    for (const std::string& id : ids)
        if (std::find(unique.begin(), unique.end(), id) == unique.end()) unique.push_back(id);
    edit(unique);
    // An edit that empties the list leaves the type with no line in the group.
    if (unique.empty()) return;
    size_t at = first;
    // `at` starts at the group's end and steps back over blank lines, so the new line follows the
    // group's last non-blank line.
    if (!found) // a new line goes before the group's gap
        while (at > start + 1 && Trim(lines[at - 1]).empty())
            --at;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), mimeType + "=" + Joined(unique));
}

void Remove(Ids& ids, const std::string& id) {
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
}
} // namespace

std::string MimeAppsWith(const std::string& oldList, const std::string& mimeType,
                         const std::string& desktopId, bool makeDefault) {
    std::vector<std::string> lines = Lines(oldList);
    if (makeDefault)
        EditEntry(lines, "Default Applications", mimeType, [&](Ids& ids) {
            Remove(ids, desktopId);
            ids.insert(ids.begin(), desktopId);
        });
    EditEntry(lines, "Added Associations", mimeType, [&](Ids& ids) {
        if (std::find(ids.begin(), ids.end(), desktopId) == ids.end()) ids.push_back(desktopId);
    });
    EditEntry(lines, "Removed Associations", mimeType, [&](Ids& ids) { Remove(ids, desktopId); });
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

} // namespace vel
