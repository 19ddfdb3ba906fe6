#pragma once
// The desktop's shell: opening documents, folders and web addresses with their default
// programs, starting the game detached, and the clipboard.

#include "core/platform.h"

namespace vel {

class QtShell : public Shell {
  public:
    explicit QtShell(FileSystem& files) : files_(files) {}
    int Open(const std::string& target, const std::string& workingDir) override;
    bool Start(const std::string& commandLine, const std::string& workingDir) override;
    void SetClipboard(const std::string& text) override;
    std::string Clipboard() override;

  private:
    FileSystem& files_;
};

} // namespace vel
