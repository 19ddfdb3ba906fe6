#include "ui/alt_letters.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace vel::ui {

AltLettersTypeNothing::AltLettersTypeNothing() {
    qApp->installEventFilter(this);
}

AltLettersTypeNothing::~AltLettersTypeNothing() {
    qApp->removeEventFilter(this);
}

bool AltLettersTypeNothing::eventFilter(QObject* watched, QEvent* event) {
    // An access key never gets here: its shortcut took the key before the box.
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Ctrl+Alt is AltGr on some keyboards, which types letters of its own.
    Qt::KeyboardModifiers held = key->modifiers();
    if (!(held & Qt::AltModifier) || (held & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    if (key->text().isEmpty() || !key->text().front().isPrint()) return false;
    // A combo box hands the key to its edit box directly, or searches its list with it.
    return qobject_cast<QLineEdit*>(watched) || qobject_cast<QComboBox*>(watched) ||
           qobject_cast<QAbstractSpinBox*>(watched) || qobject_cast<QTextEdit*>(watched) ||
           qobject_cast<QPlainTextEdit*>(watched);
}

} // namespace vel::ui
