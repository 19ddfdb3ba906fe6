#include "platform/posix/settings_file.h"

#include "core/text.h"
#include "platform/posix/replace_file.h"
#include "platform/posix/xdg_dirs.h"

#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

// The file holds one "[application\section]" line per section, followed by its "key=value"
// lines. Keys and values keep every byte, blanks at either end included; "%" starts a
// two-digit hex escape for "%", CR, LF, and in keys "=" and a "[" or ";" that only blanks
// precede. Section and key names are matched without regard to case. Blanks around a section
// line are allowed. A line of any other shape is kept where it is, and the lines after a
// damaged section line are kept but never read, so a typo cannot move keys into the section
// above. The file is replaced whole through a temporary file and a rename, so a reader finds
// either the old file or the new one, and it is private to its owner. A file that exists but
// cannot be read is never written over.

namespace vel {

namespace {
constexpr std::string_view kHeading = "; Velmora settings";

bool Blank(char c) {
    return c == ' ' || c == '\t';
}

std::string Encode(const std::string& s, bool isKey) {
    std::string out;
    bool leading = true;
    for (char c : s) {
        bool escape = c == '%' || c == '\r' || c == '\n' ||
                      (isKey && (c == '=' || (leading && (c == '[' || c == ';'))));
        leading = leading && Blank(c);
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

std::string Decode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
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

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && Blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && Blank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string SectionName(const std::string& app, const std::string& section) {
    return app + "\\" + section;
}

std::error_code ReplaceSettings(const std::string& path, const std::string& text) {
    size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0)
        if (auto error = MakePrivateFolders(path.substr(0, slash))) return error;
    ReplaceOptions options;
    options.newFileMode = 0600;
    options.applyModeToExisting = true;
    return ReplaceFile(path, text, options);
}
} // namespace

SettingsFile::SettingsFile(std::string path, Writer write)
    : path_(std::move(path)), write_(write ? write : ReplaceSettings) {
    Load();
}

std::string SettingsFile::DefaultPath() {
    return XdgDir("XDG_CONFIG_HOME", ".config") + "/velmora/settings";
}

namespace {
// The whole file; no file (or a link to a file not made yet) is no failure, only no text.
std::string ReadWhole(const std::string& path, std::string& failure) {
    std::string text;
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) failure = std::generic_category().message(errno);
        return text;
    }
    struct stat st;
    if (::fstat(fd, &st) == 0 && st.st_size > 0) text.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            failure = std::generic_category().message(errno);
            break;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}

} // namespace

void SettingsFile::Load() {
    text_ = ReadWhole(path_, readFailure_);
    if (readFailure_.empty()) Parse();
}

void SettingsFile::Rebase(std::string onDisk) {
    text_ = std::move(onDisk);
    written_.clear();
    sections_.clear();
    sectionIndex_.clear();
    Parse();
    for (const Change& change : pending_)
        Apply(change);
}

void SettingsFile::Apply(const Change& change) {
    if (change.value) {
        Set(SectionNamed(change.section), change.key, *change.value);
        return;
    }
    Section* s = FindSection(change.section);
    if (!s) return;
    Index(*s);
    auto it = s->index.find(Lower(change.key));
    if (it == s->index.end()) return;
    s->entries[it->second].dropped = true;
    s->index.erase(it);
}

void SettingsFile::Parse() {
    Section* current = nullptr;
    const std::string_view text = text_;
    // An editor's byte-order mark would hide a section line that opens the file.
    size_t start = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::string_view trimmed = TrimBlanks(line);
        bool header = !trimmed.empty() && trimmed.front() == '[';
        if (header && trimmed.back() == ']') {
            current = &SectionNamed(Decode(trimmed.substr(1, trimmed.size() - 2)));
            continue;
        }
        if (trimmed.empty() || (!current && line == kHeading)) continue;
        if (header || !current) {
            // A damaged header and the lines after it, or the player's own lines above the
            // first section, stay where they stand, never read as settings; only our heading
            // is written anew each time.
            sections_.emplace_back();
            current = &sections_.back();
            current->orphan = true;
        }
        size_t eq = line.find('=');
        if (current->orphan || line.front() == ';' || eq == std::string_view::npos) {
            current->entries.push_back({{}, line, false, false, true, false});
            continue;
        }
        current->indexed = false;
        current->entries.push_back(
            {line.substr(0, eq), line.substr(eq + 1), true, true, false, false});
    }
}

std::string_view SettingsFile::Own(std::string text) {
    return owned_.emplace_back(std::move(text));
}

void SettingsFile::Index(Section& s) {
    if (s.indexed) return;
    s.indexed = true;
    s.index.clear();
    for (size_t i = 0; i < s.entries.size(); ++i) {
        Entry& e = s.entries[i];
        if (e.kept || e.dropped) continue;
        std::string key = e.keyEscaped ? Decode(e.key) : std::string(e.key);
        auto [it, added] = s.index.try_emplace(Lower(key), i);
        if (added) continue;
        // A key given twice: the later value wins, in the place of the first.
        Entry& first = s.entries[it->second];
        first.value = e.value;
        first.valueEscaped = e.valueEscaped;
        e.dropped = true;
    }
}

void SettingsFile::Set(Section& s, const std::string& key, const std::string& value) {
    Index(s);
    auto [it, added] = s.index.try_emplace(Lower(key), s.entries.size());
    if (added) {
        s.entries.push_back({Own(key), Own(value), false, false, false, false});
        return;
    }
    Entry& e = s.entries[it->second];
    e.value = Own(value);
    e.valueEscaped = false;
}

SettingsFile::Section* SettingsFile::FindSection(const std::string& name) {
    auto it = sectionIndex_.find(Lower(name));
    return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

SettingsFile::Section& SettingsFile::SectionNamed(const std::string& name) {
    auto [it, added] = sectionIndex_.try_emplace(Lower(name), sections_.size());
    if (added) {
        sections_.emplace_back();
        sections_.back().name = name;
    }
    return sections_[it->second];
}

std::string SettingsFile::Get(const std::string& app, const std::string& section,
                              const std::string& key, const std::string& fallback) {
    Section* s = FindSection(SectionName(app, section));
    if (!s) return fallback;
    Index(*s);
    auto it = s->index.find(Lower(key));
    if (it == s->index.end()) return fallback;
    const Entry& e = s->entries[it->second];
    return e.valueEscaped ? Decode(e.value) : std::string(e.value);
}

void SettingsFile::Put(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& value) {
    pending_.push_back({SectionName(app, section), key, value});
    Apply(pending_.back());
    dirty_ = true;
    if (batch_ == 0) Write();
}

void SettingsFile::Remove(const std::string& app, const std::string& section,
                          const std::string& key) {
    pending_.push_back({SectionName(app, section), key, std::nullopt});
    Apply(pending_.back());
    dirty_ = true;
    if (batch_ == 0) Write();
}

void SettingsFile::EndBatch() {
    if (batch_ > 0 && --batch_ == 0 && dirty_) Write();
}

void SettingsFile::Write() {
    // The player was told at start-up that an unreadable store is left alone.
    if (!readFailure_.empty()) return;
    // What another launcher or an editor wrote since stays: the changes go over it, as each
    // key of a registry is written alone.
    std::string unreadable;
    std::string onDisk = ReadWhole(path_, unreadable);
    if (unreadable.empty() && onDisk != (written_.empty() ? text_ : written_))
        Rebase(std::move(onDisk));
    std::string text = std::string(kHeading) + "\n";
    for (const auto& s : sections_) {
        if (!s.orphan) text += "[" + Encode(s.name, false) + "]\n";
        for (const auto& e : s.entries) {
            if (e.dropped) continue;
            if (!e.kept) {
                text += e.keyEscaped ? std::string(e.key) : Encode(std::string(e.key), true);
                text += '=';
                text += e.valueEscaped ? std::string(e.value) : Encode(std::string(e.value), false);
            } else {
                text += e.value;
            }
            text += '\n';
        }
    }
    std::error_code error = write_(path_, text);
    writeFailure_ = error ? error.message() : "";
    dirty_ = !!error;
    if (error) return;
    written_ = std::move(text);
    pending_.clear();
}

} // namespace vel
