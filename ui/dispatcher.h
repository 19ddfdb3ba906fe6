#pragma once
// Runs the launcher's handlers for the window; the end of the program stops the event loop.

#include <functional>

namespace vel::ui {

class Dispatcher {
  public:
    // Runs the handler; returns false when the program ended inside it.
    bool Run(const std::function<void()>& handler);
    bool Ended() const { return ended_; }
    // A handler is running (a modal window it opened may be up).
    bool Busy() const { return depth_ > 0; }
    // Told once when the program has ended; the application quits its event loop here.
    std::function<void()> onEnd;

  private:
    bool ended_ = false;
    int depth_ = 0;
};

} // namespace vel::ui
