#pragma once
// The Qt welcome window of the first run.

#include "shell/welcome.h"
#include "ui/form_window.h"

namespace vel::ui {

class FirstRunWindow : public FormWindow {
  public:
    FirstRunWindow(FrmFirstRun& form, Dispatcher& dispatch, QWidget* parent = nullptr);
};

} // namespace vel::ui
