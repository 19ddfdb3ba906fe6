#pragma once
// The Qt About window: the logo with the maker's notice, the web link and OK; without its OK
// button and frame it serves as the splash too.

#include "shell/about.h"
#include "ui/dispatcher.h"

#include <QWidget>

namespace vel::ui {

class AboutWindow : public QWidget {
  public:
    AboutWindow(FrmAbout& form, Dispatcher& dispatch, QWidget* parent = nullptr);

    // About comes with a title bar to move and close it by; the splash has no frame.
    void setVisible(bool visible) override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    FrmAbout& form_;
    Dispatcher& dispatch_;
};

} // namespace vel::ui
