#pragma once
// A window model: its caption and visibility, its controls by name, and the focus.

#include "core/controls.h"

#include <map>
#include <string>

namespace vel {

enum class Key { Other, Enter, Escape, F1, F2, F5, F10 };

class Form : public Control {
  public:
    using Control::Control;

    Control* Find(const std::string& name) const;
    const std::map<std::string, Control*>& Controls() const { return controls_; }

    Control* ActiveControl() const { return focus_; }
    // Observers of the form hear of focus moves too.
    // Moving the focus runs the focus-loss handler of the control that had it, then the
    // new control's focus handler, as the platform does. A greyed control takes no focus: the
    // model would hold it where the screen cannot, and each later move would leave it again.
    void SetFocus(Control& c);
    // The window has gone: no control has the focus, and none loses it.
    void ForgetFocus() { focus_ = nullptr; }

    // Key press seen before the focused control; true when the key was consumed.
    std::function<bool(Key)> KeyDown;

  protected:
    // Registers a control under its name; names with an index read "chkDMFlag(3)".
    void Add(Control& c, const std::string& name);

  private:
    std::map<std::string, Control*> controls_;
    Control* focus_ = nullptr;
};

} // namespace vel
