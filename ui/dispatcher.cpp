#include "ui/dispatcher.h"

#include "core/program_end.h"

#include <QCoreApplication>

namespace vel::ui {

bool Dispatcher::Run(const std::function<void()>& handler) {
    if (ended_) return false;
    try {
        handler();
        return true;
    } catch (const ProgramEnd&) {
        ended_ = true;
        if (onEnd) onEnd();
        QCoreApplication::exit(0);
        return false;
    }
}

} // namespace vel::ui
