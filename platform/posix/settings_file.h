#pragma once
// The settings store as one file of our own, since there is no registry here.

#include "core/platform.h"

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace vel {

class SettingsFile : public SettingsBackend {
  public:
    // `write` puts the whole text in place; the default replaces the file safely.
    using Writer = std::error_code (*)(const std::string& path, const std::string& text);
    explicit SettingsFile(std::string path, Writer write = nullptr);

    std::string Get(const std::string& app, const std::string& section, const std::string& key,
                    const std::string& fallback) override;
    void Remove(const std::string& app, const std::string& section,
                const std::string& key) override;
    void Put(const std::string& app, const std::string& section, const std::string& key,
             const std::string& value) override;
    void BeginBatch() override { ++batch_; }
    void EndBatch() override;
    std::string WriteFailure() const override { return writeFailure_; }
    std::string ReadFailure() const override { return readFailure_; }
    std::string Location() const override { return path_; }

    // The default place: $XDG_CONFIG_HOME (or ~/.config) /velmora/settings.
    static std::string DefaultPath();

  private:
    // Entries read from the file stay views of its text, in its escaped form, until they are
    // looked at or changed, so that a large file loads at the speed of reading it.
    struct Entry {
        std::string_view key;
        std::string_view value;
        bool keyEscaped = false;
        bool valueEscaped = false;
        bool kept = false;    // a line of no known shape (in `value`), written back as it was
        bool dropped = false; // a repeated key, whose value went to the first one
    };
    struct Section {
        std::string name; // application and section, "\"-joined
        std::vector<Entry> entries;
        std::unordered_map<std::string, size_t> index; // lower-cased key -> entry
        bool indexed = false;
        bool orphan = false; // lines after a damaged header or above the first: kept, never read
    };
    // A change since the file was last read or written, made again over what another program
    // (another launcher, the player's editor) wrote there meanwhile.
    struct Change {
        std::string section, key;
        std::optional<std::string> value; // none: the key was removed
    };
    void Load();
    void Parse();
    void Rebase(std::string onDisk);
    void Apply(const Change& change);
    void Write();
    Section& SectionNamed(const std::string& name);
    Section* FindSection(const std::string& name);
    void Index(Section& s);
    void Set(Section& s, const std::string& key, const std::string& value);
    std::string_view Own(std::string text);

    std::string path_;
    Writer write_;
    std::string text_;              // the file as read
    std::deque<std::string> owned_; // keys and values given since, at fixed addresses
    std::vector<Section> sections_;
    std::unordered_map<std::string, size_t> sectionIndex_; // lower-cased name -> section
    std::string written_; // the text last written since `text_` was read; empty: none
    std::vector<Change> pending_;
    int batch_ = 0;
    bool dirty_ = false;
    std::string readFailure_;
    std::string writeFailure_;
};

} // namespace vel
