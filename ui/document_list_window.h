#pragma once
// The Qt window listing the documents of the game directory.

#include "shell/document_list.h"
#include "ui/form_window.h"

namespace vel::ui {

class DocumentListWindow : public FormWindow {
  public:
    DocumentListWindow(FrmSelectTextFile& form, Dispatcher& dispatch, QWidget* parent = nullptr);
};

} // namespace vel::ui
