#pragma once
// The Qt About window: the logo with the maker's notice, the web link and OK; with no frame or
// title bar, so it serves as the splash too.

#include "shell/about_window.h"
#include "ui/dispatcher.h"

#include <QWidget>

namespace vel::ui {

class AboutWindow : public QWidget {
  public:
    AboutWindow(FrmAbout& form, Dispatcher& dispatch, QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    FrmAbout& form_;
    Dispatcher& dispatch_;
};

} // namespace vel::ui
