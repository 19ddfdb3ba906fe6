#pragma once
// The settings store as one file of our own, since there is no registry here.

#include "core/platform.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vel {

class SettingsFile : public SettingsBackend {
  public:
    explicit SettingsFile(std::string path);

    std::string Get(const std::string& app, const std::string& section, const std::string& key,
                    const std::string& fallback) override;
    void Put(const std::string& app, const std::string& section, const std::string& key,
             const std::string& value) override;
    void BeginBatch() override { ++batch_; }
    void EndBatch() override;

    // The default place: $XDG_CONFIG_HOME (or ~/.config) /velmora/settings.
    static std::string DefaultPath();

  private:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name; // application and section, "\"-joined
        std::vector<Entry> entries;
    };
    void Load();
    bool Write() const;
    Section* FindSection(const std::string& name);

    std::string path_;
    std::vector<Section> sections_;
    int batch_ = 0;
    bool dirty_ = false;
};

} // namespace vel
