#include "ui/form_window.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace vel::ui {

FormWindow::FormWindow(Form& form, Dispatcher& dispatch, Button* cancel, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint),
      form_(form), dispatch_(dispatch), cancel_(cancel) {
    setObjectName(QString::fromStdString(form.Name()));
    auto sync = [this] { setWindowTitle(QString::fromStdString(form_.Caption())); };
    observer_ = form.Observe(sync);
    sync();
}

FormWindow::~FormWindow() {
    form_.Unobserve(observer_);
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
    QWidget::keyPressEvent(event);
}

} // namespace vel::ui
