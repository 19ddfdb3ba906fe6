#pragma once
// The launcher's Qt windows: the main window at once, every other window the first time its
// model is shown, so the start builds only what the player first sees.

#include "ui/alt_letters.h"
#include "ui/dialog_host.h"
#include "ui/dispatcher.h"
#include "ui/main_window.h"
#include "wiring/launcher.h"

#include <memory>
#include <vector>

namespace vel::ui {

class LauncherWindows {
  public:
    LauncherWindows(Launcher& launcher, Dispatcher& dispatch, DialogHost& dialogs);
    ~LauncherWindows();
    LauncherWindows(const LauncherWindows&) = delete;
    LauncherWindows& operator=(const LauncherWindows&) = delete;

    MainWindow& main() { return *main_; }
    // The splash is built only when loading is still going on this long after it was asked
    // for: a quicker start shows its main window alone.
    static constexpr int kSplashLateMs = 400;

  private:
    // Registers a window built on first showing and owned here, held by `parent` or by the
    // window of `owner` (built first when need be).
    template <class W, class Model>
    void Defer(Model& form, QWidget* parent = nullptr, Form* owner = nullptr, int lateMs = 0);

    Dispatcher& dispatch_;
    DialogHost& dialogs_;
    AltLettersTypeNothing altLetters_;
    std::unique_ptr<MainWindow> main_;
    // In the order they were built: an owner before the windows it holds.
    std::vector<std::unique_ptr<QWidget>> built_;
    std::vector<Form*> forms_;
};

} // namespace vel::ui
