#include "platform/posix/settings_file.h"

#include "platform/posix/replace_file.h"

#include "core/text.h"
#include "platform/posix/xdg_dirs.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

// The file holds one "[application\section]" line per section, followed by its "key=value"
// lines. Keys and values keep every byte, blanks at either end included; "%" starts a
// two-digit hex escape for "%", CR, LF, and in keys "=" and a leading "[" or ";". Section and
// key names are matched without regard to case. Lines of any other shape are ignored, and
// ";" lines are comments. The file is replaced whole through a temporary file and a rename,
// so a reader finds either the old file or the new one, and it is private to its owner.

namespace vel {

namespace {
std::string Encode(const std::string& s, bool isKey) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        bool escape = c == '%' || c == '\r' || c == '\n' ||
                      (isKey && (c == '=' || (i == 0 && (c == '[' || c == ';'))));
        if (escape) {
            static const char* hex = "0123456789ABCDEF";
            out += '%';
            out += hex[(static_cast<unsigned char>(c) >> 4) & 15];
            out += hex[static_cast<unsigned char>(c) & 15];
        } else {
            out += c;
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string Decode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && HexDigit(s[i + 1]) >= 0 && HexDigit(s[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(s[i + 1]) * 16 + HexDigit(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string SectionName(const std::string& app, const std::string& section) {
    return app + "\\" + section;
}
} // namespace

SettingsFile::SettingsFile(std::string path) : path_(std::move(path)) {
    Load();
}

std::string SettingsFile::DefaultPath() {
    return XdgDir("XDG_CONFIG_HOME", ".config") + "/velmora/settings";
}

void SettingsFile::Load() {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return;
    std::string line;
    Section* current = nullptr;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            size_t close = line.rfind(']');
            if (close == std::string::npos || close != line.size() - 1) {
                current = nullptr;
                continue;
            }
            std::string name = Decode(line.substr(1, close - 1));
            current = FindSection(name);
            if (!current) {
                sections_.push_back({name, {}});
                current = &sections_.back();
            }
            continue;
        }
        size_t eq = line.find('=');
        if (!current || eq == std::string::npos) continue;
        std::string key = Decode(line.substr(0, eq));
        std::string value = Decode(line.substr(eq + 1));
        bool replaced = false;
        for (auto& e : current->entries)
            if (EqualIgnoringCase(e.key, key)) {
                e.value = value;
                replaced = true;
            }
        if (!replaced) current->entries.push_back({key, value});
    }
}

SettingsFile::Section* SettingsFile::FindSection(const std::string& name) {
    for (auto& s : sections_)
        if (EqualIgnoringCase(s.name, name)) return &s;
    return nullptr;
}

std::string SettingsFile::Get(const std::string& app, const std::string& section,
                              const std::string& key, const std::string& fallback) {
    Section* s = FindSection(SectionName(app, section));
    if (!s) return fallback;
    for (const auto& e : s->entries)
        if (EqualIgnoringCase(e.key, key)) return e.value;
    return fallback;
}

void SettingsFile::Put(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& value) {
    std::string name = SectionName(app, section);
    Section* s = FindSection(name);
    if (!s) {
        sections_.push_back({name, {}});
        s = &sections_.back();
    }
    bool found = false;
    for (auto& e : s->entries)
        if (EqualIgnoringCase(e.key, key)) {
            e.value = value;
            found = true;
        }
    if (!found) s->entries.push_back({key, value});
    dirty_ = true;
    if (batch_ == 0) dirty_ = !Write();
}

void SettingsFile::EndBatch() {
    if (batch_ > 0 && --batch_ == 0 && dirty_) dirty_ = !Write();
}

bool SettingsFile::Write() const {
    std::string text = "; Velmora settings\n";
    for (const auto& s : sections_) {
        text += "[" + Encode(s.name, false) + "]\n";
        for (const auto& e : s.entries)
            text += Encode(e.key, true) + "=" + Encode(e.value, false) + "\n";
    }
    std::error_code ec;
    std::filesystem::path target(path_);
    if (target.has_parent_path()) {
        std::filesystem::create_directories(target.parent_path(), ec);
    }
    return ReplaceFile(path_, text, 0600);
}

} // namespace vel
