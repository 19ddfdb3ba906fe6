/*
 * Runs a handler with its depth counted; a ProgramEnd thrown inside marks the program ended and
 * calls onEnd.
 */
#include "ui/dispatcher.h"

#include "core/program_end.h"

namespace vel::ui {

bool Dispatcher::Run(const std::function<void()>& handler) {
    if (ended_) return false;
    ++depth_;
    try {
        handler();
        --depth_;
        return true;
    } catch (const ProgramEnd&) {
        --depth_;
        ended_ = true;
        if (onEnd) onEnd();
        return false;
    }
}

} // namespace vel::ui
