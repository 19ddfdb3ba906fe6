#pragma once
// A small fixed window showing a window model: its caption follows the model, and closing it
// or pressing Escape presses the model's cancel button.

#include "core/form.h"
#include "ui/dispatcher.h"

#include <QWidget>
#include <initializer_list>

class QLayout;
class QPushButton;

namespace vel::ui {

class FormWindow : public QWidget {
  public:
    FormWindow(Form& form, Dispatcher& dispatch, Button* cancel, QWidget* parent = nullptr);
    ~FormWindow() override;

    // The button Enter presses where the focus is on no other button.
    QPushButton* DefaultButton() const;

  protected:
    // The window's buttons in a row on the right.
    QLayout* ButtonRow(std::initializer_list<Button*> buttons);
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    Form& form_;
    Dispatcher& dispatch_;

  private:
    Button* cancel_;
    QPushButton* rowDefault_ = nullptr;
    int observer_ = 0;
};

} // namespace vel::ui
