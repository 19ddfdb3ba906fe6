#pragma once
// Reads the font configuration on a thread of its own while Qt connects to the display: the
// first text the main window measures would otherwise wait for it.

#include <thread>

namespace vel {

class FontWarmUp {
  public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

  private:
    std::thread reader_;
};

} // namespace vel
