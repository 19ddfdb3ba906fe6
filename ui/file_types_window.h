#pragma once
// The Qt window "Velmora File Types".

#include "shell/frm_file_types.h"
#include "ui/form_window.h"

namespace vel::ui {

class FileTypesWindow : public FormWindow {
  public:
    // `owner`: the main window, whose icon the window takes and over which it is centred.
    FileTypesWindow(FrmFileTypes& form, Dispatcher& dispatch, QWidget* owner = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace vel::ui
