#include "ui/form_window.h"

#include "ui/artwork.h"
#include "ui/binders.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace vel::ui {

FormWindow::FormWindow(Form& form, Dispatcher& dispatch, Button* cancel, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint),
      form_(form), dispatch_(dispatch), cancel_(cancel) {
    setObjectName(QString::fromStdString(form.Name()));
    setWindowIcon(ProgramIcon());
    auto sync = [this] {
        setWindowTitle(Shown(form_.Caption()));
        // Focus moved by the model follows on screen.
        if (Control* active = form_.ActiveControl()) {
            auto* w = findChild<QWidget*>(QString::fromStdString(active->Name()));
            if (w && !w->hasFocus() && w->isVisible()) w->setFocus(Qt::OtherFocusReason);
        }
    };
    observer_ = form.Observe(sync);
    sync();
}

FormWindow::~FormWindow() {
    form_.Unobserve(observer_);
}

QLayout* FormWindow::ButtonRow(std::initializer_list<Button*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (Button* b : buttons) {
        QPushButton* w = BindButton(*b, form_, dispatch_, this);
        // The row's first button is the window's default unless the window names another.
        if (!rowDefault_) rowDefault_ = w;
        row->addWidget(w);
    }
    return row;
}

void FormWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The control the model gave the focus before showing has it when the window opens, else
    // the first control; either shows that it has it, as after a Tab.
    QWidget* first = nullptr;
    if (Control* active = form_.ActiveControl())
        first = findChild<QWidget*>(QString::fromStdString(active->Name()));
    if (!first || !first->isEnabled() || !first->isVisible()) first = FirstTabStopIn(this);
    if (first) {
        first->setFocus(Qt::TabFocusReason);
        setAttribute(Qt::WA_KeyboardFocusChange);
    }
}

void FormWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Closed, the window is made anew for its next opening: it starts at its first control,
    // not where the player left it.
    if (!event->spontaneous()) form_.ForgetFocus();
}

QPushButton* FormWindow::DefaultButton() const {
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->isDefault()) return b;
    return rowDefault_;
}

void FormWindow::closeEvent(QCloseEvent* event) {
    // The model decides when the window goes: closing asks as the cancel button does.
    event->ignore();
    if (cancel_ && form_.Visible()) dispatch_.Run([this] { cancel_->PressFromUser(); });
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && cancel_) {
        dispatch_.Run([this] { cancel_->PressFromUser(); });
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The window's own Enter handling first, then a focused button is pressed.
        bool consumed = false;
        dispatch_.Run([this, &consumed] {
            if (form_.KeyDown) consumed = form_.KeyDown(Key::Enter);
        });
        if (consumed) return;
        auto* button = qobject_cast<QPushButton*>(focusWidget());
        if (!button || button->window() != this) button = DefaultButton();
        if (button && button->isEnabled() && button->isVisible()) {
            button->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

} // namespace vel::ui
