#pragma once
// The activity log: appended to, one CR LF line per call, private to its owner. A log that
// cannot be written is skipped.

#include "core/platform.h"

#include <string>

namespace vel {

class LogFile : public LogSink {
  public:
    explicit LogFile(std::string path) : path_(std::move(path)) {}
    void AppendLine(const std::string& line) override;
    // $XDG_STATE_HOME (or ~/.local/state) /"Velmora - Marrow Edition.log".
    static std::string DefaultPath();

  private:
    std::string path_;
};

} // namespace vel
