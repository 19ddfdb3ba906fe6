#pragma once
// The desktop's shell: opening documents, folders and web addresses with their default
// programs, finding and starting the game detached, where Quake 2 is kept, and the clipboard.

#include "core/platform.h"

#include <functional>
#include <memory>
#include <mutex>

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
    bool StartGame(const GameStart& game, const std::string& workingDir, std::string* failure,
                   const GameWatch& watch) override;
    // Where the game's output goes; nowhere when empty.
    void SetGameOutput(std::string path) { gameOutput_ = std::move(path); }
    // Runs what the watch tells on the window's thread as a window event is run (the end of
    // the program inside it ends the event loop).
    void SetEventRunner(std::function<void(const std::function<void()>&)> run) {
        *runner_ = std::move(run);
    }
    ~QtShell() override;
    bool ScriptsAreShell() const override { return true; }
    bool LinuxGame() const override { return true; }
    std::vector<std::string> QuakeFolders() override;
    std::string EngineHome() override;

  private:
    FileSystem& files_;
    std::string home_;
    std::string searchPath_;
    std::string gameOutput_;
    // Shared with watching threads, which tell nothing once the shell is gone.
    struct Alive {
        std::mutex lock;
        bool alive = true;
    };
    std::shared_ptr<Alive> alive_ = std::make_shared<Alive>();
    std::shared_ptr<std::function<void(const std::function<void()>&)>> runner_ =
        std::make_shared<std::function<void(const std::function<void()>&)>>();
};

} // namespace vel
