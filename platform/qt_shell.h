#pragma once
// The desktop's shell: opening documents, folders and web addresses with their default
// programs, finding and starting the game detached, where Quake 2 is kept, and the clipboard.

#include "core/platform.h"

namespace vel {

class QtShell : public Shell {
  public:
    // `home` and `searchPath` (a PATH text) are where the game and its program are looked for.
    QtShell(FileSystem& files, std::string home, std::string searchPath)
        : files_(files), home_(std::move(home)), searchPath_(std::move(searchPath)) {}
    int Open(const std::string& target, const std::string& workingDir) override;
    bool Start(const std::string& commandLine, const std::string& workingDir) override;
    void SetClipboard(const std::string& text) override;
    std::string Clipboard() override;
    GameStart FindGame(const std::string& commandLine, const std::string& workingDir,
                       const std::string& chosenProgram) override;
    bool StartGame(const GameStart& game, const std::string& workingDir) override;
    bool ScriptsAreShell() const override { return true; }
    std::vector<std::string> QuakeFolders() override;

  private:
    FileSystem& files_;
    std::string home_;
    std::string searchPath_;
};

} // namespace vel
