#pragma once
// The Qt window of the custom commands.

#include "menus/frm_edit_user.h"
#include "ui/form_window.h"

namespace vel::ui {

class EditUserWindow : public FormWindow {
  public:
    EditUserWindow(FrmEditUser& form, Dispatcher& dispatch, QWidget* parent = nullptr);
};

} // namespace vel::ui
