/*
 * Looks up registered controls by name and moves the focus, running the focus handlers.
 */
#include "core/form.h"

namespace vel {

Control* Form::Find(const std::string& name) const {
    auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : it->second;
}

void Form::Add(Control& c, const std::string& name) {
    c.SetName(name);
    controls_[name] = &c;
}

void Form::SetFocus(Control& c) {
    if (focus_ == &c || !c.Enabled()) return;
    Control* old = focus_;
    focus_ = &c;
    Notify();
    if (old && old->LostFocus) old->LostFocus();
    // GotFocus runs only if LostFocus did not move the focus elsewhere meanwhile.
    if (focus_ == &c && c.GotFocus) c.GotFocus();
}

} // namespace vel
