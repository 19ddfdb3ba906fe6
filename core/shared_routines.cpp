/*
 * Text helpers for paths, file names, commands and list order that work on their arguments alone;
 * only SortList changes something, the list it is given. Name checks share one set of forbidden
 * characters, and file names may also reject device names.
 */
#include "core/shared_routines.h"

#include "core/text.h"

#include <algorithm>

namespace vel {

std::string FileNameOf(const std::string& path) {
    size_t at = path.rfind('\\');
    return at == std::string::npos ? path : path.substr(at + 1);
}

std::string LastNameIn(const std::string& path) {
    // When no separator is found, npos + 1 wraps to 0, so the whole path is returned.
    return path.substr(path.find_last_of("\\/") + 1);
}

std::string WithoutTrailingSeparators(std::string name) {
    // The size test keeps a lone separator: "mod\\" gives "mod", while "\\" stays as it is.
    while (name.size() > 1 && (name.back() == '/' || name.back() == '\\'))
        name.pop_back();
    return name;
}

std::string FileTypeDir(const std::string& filename) {
    if (EndsWithIgnoringCase(filename, ".bsp")) return "maps\\";
    if (EndsWithIgnoringCase(filename, ".dm2")) return "demos\\";
    if (EndsWithIgnoringCase(filename, ".cin")) return "video\\";
    return "";
}

std::string DropRight(const std::string& text, int n) {
    // A negative n returns the text unchanged; an n beyond the length gives "". For example, "abc"
    // with 2 gives "a".
    if (n < 0) return text;
    if (text.size() < static_cast<size_t>(n)) return {};
    return text.substr(0, text.size() - static_cast<size_t>(n));
}

bool ContainsText(const std::string& text, const std::string& find) {
    return Like(text, "*" + find + "*");
}

bool HoldsCommand(const std::string& text, const std::string& command) {
    // The plain search catches commands whose "#" or brackets the pattern test would treat as
    // wildcards.
    return Like(Lower(text), "*" + Lower(command) + "*") ||
           Find(text, command, true) != std::string::npos;
}

namespace {
bool HasForbiddenCharacter(const std::string& name) {
    return name.find_first_of("\\/:<>|;?\"*") != std::string::npos;
}

// CON, NUL, COM1 and the like name a device on Windows, whatever extension follows.
bool IsDeviceName(const std::string& name) {
    // Only the part before the first dot counts, trimmed and lower-cased: "Com3.txt" gives "com3",
    // a device, while "com0" does not.
    std::string base = Lower(Trim(name.substr(0, name.find('.'))));
    if (base == "con" || base == "prn" || base == "aux" || base == "nul") return true;
    return base.size() == 4 && (base.rfind("com", 0) == 0 || base.rfind("lpt", 0) == 0) &&
           base[3] >= '1' && base[3] <= '9';
}
} // namespace

bool ValidFileName(const std::string& name, bool deviceNamesReserved) {
    // With deviceNamesReserved false, only the forbidden characters are checked.
    return !HasForbiddenCharacter(name) && !(deviceNamesReserved && IsDeviceName(name));
}

bool ValidMapName(const std::string& NewName) {
    return !HasForbiddenCharacter(NewName);
}

void SortList(ItemList& list, bool ascending) {
    if (list.ListCount() < 2) return;
    auto inOrder = [ascending](const std::string& a, const std::string& b) {
        return ascending ? LessIgnoringCase(a, b) : LessIgnoringCase(b, a);
    };
    // A list already in order is left untouched and is never rewritten.
    if (std::is_sorted(list.Items().begin(), list.Items().end(), inOrder)) return;
    std::vector<std::string> items = list.Items();
    StableSortIgnoringCase(
        items, [](const std::string& s) -> const std::string& { return s; }, ascending);
    list.SetItems(std::move(items));
}

} // namespace vel
