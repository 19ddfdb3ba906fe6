#pragma once
// The Qt windows of a launch: the command-line preview, the countdown, the batch file maker
// and the old console log question.

#include "launch/launch_forms.h"
#include "ui/form_window.h"

namespace vel::ui {

class ComLineWindow : public FormWindow {
  public:
    ComLineWindow(FrmComLine& form, Dispatcher& dispatch, QWidget* parent = nullptr);

  protected:
    // Enter in the command line presses the default button: the line is one line.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* text_ = nullptr;
};

class WaitWindow : public FormWindow {
  public:
    WaitWindow(FrmWait& form, Dispatcher& dispatch, QWidget* parent = nullptr);
};

class BatchFileWindow : public FormWindow {
  public:
    BatchFileWindow(FrmBatchFile& form, Dispatcher& dispatch, QWidget* parent = nullptr);
};

class LogFoundWindow : public FormWindow {
  public:
    LogFoundWindow(FrmLogFound& form, Dispatcher& dispatch, QWidget* parent = nullptr);
};

} // namespace vel::ui
