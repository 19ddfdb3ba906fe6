#include "core/shared_routines.h"

#include "core/text.h"

#include <algorithm>
#include <cctype>

namespace vel {

std::string FileNameOf(const std::string& path) {
    size_t at = path.rfind('\\');
    return at == std::string::npos ? path : path.substr(at + 1);
}

std::string DropRight(const std::string& text, int n) {
    if (n < 0) return text;
    if (text.size() < static_cast<size_t>(n)) return {};
    return text.substr(0, text.size() - static_cast<size_t>(n));
}

bool ContainsText(const std::string& text, const std::string& find) {
    return Like(text, "*" + find + "*");
}

bool HoldsCommand(const std::string& text, const std::string& command) {
    return Like(Lower(text), "*" + Lower(command) + "*") ||
           Find(text, command, true) != std::string::npos;
}

namespace {
bool HasForbiddenCharacter(const std::string& name) {
    return name.find_first_of("\\/:<>|;?\"*") != std::string::npos;
}

// CON, NUL, COM1 and the like name a device on Windows, whatever extension follows.
bool IsDeviceName(const std::string& name) {
    std::string base = Lower(Trim(name.substr(0, name.find('.'))));
    if (base == "con" || base == "prn" || base == "aux" || base == "nul") return true;
    return base.size() == 4 && (base.rfind("com", 0) == 0 || base.rfind("lpt", 0) == 0) &&
           base[3] >= '1' && base[3] <= '9';
}
} // namespace

bool ValidFileName(const std::string& name, bool deviceNamesReserved) {
    return !HasForbiddenCharacter(name) && !(deviceNamesReserved && IsDeviceName(name));
}

bool ValidMapName(const std::string& NewName) {
    return !HasForbiddenCharacter(NewName);
}

std::string SwitchValue(const std::string& find, const std::string& text, int compareMode,
                        const std::string& fallback, char quote) {
    size_t at = Find(text, find, compareMode == 1);
    if (at == std::string::npos || find.empty()) return fallback;
    std::string rest = Trim(std::string_view(text).substr(at + find.size()));
    std::string value;
    size_t closing = rest.empty() || rest[0] != quote ? std::string::npos : rest.find(quote, 1);
    if (closing != std::string::npos) {
        value = rest.substr(1, closing - 1);
    } else {
        size_t blank = rest.find(' ');
        value = blank == std::string::npos ? rest : rest.substr(0, blank);
    }
    return Trim(value);
}

std::string SwitchWords(const std::string& commandLine) {
    std::string text = commandLine;
    size_t i = 0;
    while (i < text.size()) {
        bool wordStart = i == 0 || text[i - 1] == ' ';
        size_t key = i + 1;
        while (key < text.size() && std::isalpha(static_cast<unsigned char>(text[key])))
            ++key;
        if (!wordStart || text[i] != '/' || key == i + 1 || key >= text.size() ||
            text[key] != ':') {
            ++i;
            continue;
        }
        bool go = EqualIgnoringCase(text.substr(i, key - i), "/go");
        size_t v = key + 1;
        while (v < text.size() && text[v] == ' ')
            ++v;
        size_t end = v;
        if (v < text.size() && text[v] == '"') {
            end = v + 1;
            while (end < text.size()) {
                if (text[end] == '"' && end + 1 < text.size() && text[end + 1] == '"')
                    end += 2;
                else if (text[end] == '"')
                    break;
                else
                    ++end;
            }
            end = end < text.size() ? end + 1 : text.find(' ', v);
            if (end == std::string::npos) end = text.size();
        } else {
            end = text.find(' ', v);
            if (end == std::string::npos) end = text.size();
        }
        if (!go)
            for (size_t k = key + 1; k < end; ++k)
                text[k] = ' ';
        i = std::max(end, key + 1);
    }
    return text;
}

PathValue PathSwitchValue(const std::string& key, const std::string& commandLine) {
    size_t at = Find(commandLine, key, true);
    if (at == std::string::npos || key.empty()) return {};
    std::string rest = Trim(std::string_view(commandLine).substr(at + key.size()));
    std::string word = rest.substr(0, rest.find(' '));
    if (rest.empty() || rest[0] != '"') return {word, word.find('"') == std::string::npos};
    size_t closing = rest.find('"', 1);
    if (closing == std::string::npos) return {word, false};
    if (closing + 1 == rest.size() || rest[closing + 1] == ' ')
        return {Trim(rest.substr(1, closing - 1)), true};
    size_t end = rest.find(' ', closing);
    return {rest.substr(1, end == std::string::npos ? std::string::npos : end - 1), false};
}

void SortList(ItemList& list, bool ascending) {
    if (list.ListCount() < 2) return;
    auto inOrder = [ascending](const std::string& a, const std::string& b) {
        return ascending ? LessIgnoringCase(a, b) : LessIgnoringCase(b, a);
    };
    if (std::is_sorted(list.Items().begin(), list.Items().end(), inOrder)) return;
    std::vector<std::string> items = list.Items();
    StableSortIgnoringCase(
        items, [](const std::string& s) -> const std::string& { return s; }, ascending);
    list.SetItems(std::move(items));
}

} // namespace vel
