#pragma once
// Files with the launcher's Windows path rules on a POSIX file system: "\" and "/" both
// separate, existing names are found without regard to case, "C:\" (shown as "~/") is the home
// folder, and the current directory is this object's own.

#include "core/platform.h"

#include <string_view>

namespace vel {

class PosixFileSystem : public FileSystem {
  public:
    PosixFileSystem(std::string currentDir, std::string homeDir);

    std::vector<DirEntry> List(const std::string& pattern, bool includeDirectories) override;
    std::string CurrentDir() const override { return cwd_; }
    bool ChangeDir(const std::string& path) override;
    bool Copy(const std::string& from, const std::string& to) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool Delete(const std::string& path) override;
    bool MakeDir(const std::string& path) override;
    std::optional<std::time_t> ModifiedTime(const std::string& path) override;
    std::optional<std::int64_t> FileSize(const std::string& path) override;
    std::optional<std::string> ReadAll(const std::string& path) override;
    std::optional<std::string> ReadBytes(const std::string& path, std::int64_t offset,
                                         std::int64_t count) override;
    bool WriteAll(const std::string& path, const std::string& bytes,
                  NewFileAccess access = NewFileAccess::Everyone) override;
    std::string LastWriteFailure() const override { return lastWriteFailure_; }
    bool Append(const std::string& path, const std::string& bytes) override;
    bool CreateNew(const std::string& path) override;
    bool CopyNew(const std::string& from, const std::string& to) override;
    std::string NativePath(const std::string& path) const override { return Resolve(path); }
    std::string Identity(const std::string& path) override;
    bool CaseSensitiveNames() const override { return true; }
    bool DeviceNamesReserved() const override { return false; }
    std::string ShownPath(const std::string& path) const override;
    // No drives here: the folder itself.
    std::string DriveName(const std::string& path) const override { return ShownPath(path); }

  private:
    std::string Resolve(const std::string& path) const;

    std::string cwd_;
    std::string home_;
    std::string lastWriteFailure_;
};

// "*" and "?" matched without regard to case, as file listings match.
bool MatchesFilePattern(std::string_view name, std::string_view pattern);

} // namespace vel
