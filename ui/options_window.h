#pragma once
// The Qt window of the launcher's options.

#include "shell/options.h"
#include "ui/form_window.h"

namespace vel::ui {

class OptionsWindow : public FormWindow {
  public:
    // Esc presses OK; the close box discards.
    OptionsWindow(FrmOptions& form, Dispatcher& dispatch, QWidget* parent = nullptr);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    FrmOptions& options_;
};

} // namespace vel::ui
