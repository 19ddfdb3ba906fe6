#pragma once
// Binds one Qt widget to one model control both ways: a user change goes into the model as
// the user's change, a model change repaints the widget without coming back as a user change.

#include "core/controls.h"
#include "core/form.h"
#include "ui/dispatcher.h"

#include <QObject>
#include <QWidget>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QTreeView;
class QRadioButton;
class QTabWidget;

namespace vel::ui {

// A name's bytes as Qt shows them; a byte that is no part of UTF-8 shows as U+FFFD.
QString Shown(const std::string& bytes);
// The bytes of a text the player edited from `before`: what was left alone keeps its bytes.
std::string Edited(const QString& text, const std::string& before);
// "&&" keeps an ampersand literal where Qt would take it for an access key.
QString PlainText(const std::string& s);
// The first control inside `holder` (a frame, a page, a window) that Tab stops at, in Tab
// order; none when it holds none.
QWidget* FirstTabStopIn(QWidget* holder);

class Binder : public QObject {
  public:
    Binder(Control& c, QWidget* w, Form& form, Dispatcher& d);
    ~Binder() override;
    Control& control() const { return control_; }
    QWidget* widget() const { return widget_; }
    // Repaints the widget from the model.
    void Sync();

  protected:
    virtual void SyncValue() {}
    virtual bool Usable() const { return true; }
    bool eventFilter(QObject* watched, QEvent* event) override;
    Control& control_;
    QWidget* widget_;
    Form& form_;
    Dispatcher& dispatch_;

  private:
    int observer_ = 0;
    bool syncing_ = false;
};

QCheckBox* BindCheckBox(CheckBox& c, Form& f, Dispatcher& d, QWidget* parent);
QRadioButton* BindOption(OptionButton& c, Form& f, Dispatcher& d, QWidget* parent);
QLineEdit* BindTextBox(TextBox& c, Form& f, Dispatcher& d, QWidget* parent);
// A list box asks only for the width of a line and takes its row's: measuring its names would
// cost a map list of thousands before the window shows, and one long name would widen the
// window. Its list widens to its names as it opens.
QComboBox* BindComboBox(ComboBox& c, Form& f, Dispatcher& d, QWidget* parent);
QListWidget* BindListBox(ListBox& c, Form& f, Dispatcher& d, QWidget* parent);
QPushButton* BindButton(Button& c, Form& f, Dispatcher& d, QWidget* parent);
// With a buddy, the caption's "&" marks the access key that moves the focus to the buddy;
// without, an "&" is shown as it stands.
QLabel* BindLabel(Label& c, Form& f, Dispatcher& d, QWidget* parent, QWidget* buddy = nullptr);
// A label that shows a path: one line the player can select, scrolled rather than widening
// the window.
QLineEdit* BindPathLabel(Label& c, Form& f, Dispatcher& d, QWidget* parent);
// With `accessKey`, the caption's "&" marks the key that moves the focus into the frame.
QGroupBox* BindFrame(Frame& c, Form& f, Dispatcher& d, QWidget* parent, bool accessKey = false);
// A thin frame drawn as a sunken line, with nothing of a box around it.
QFrame* BindSeparator(Frame& c, Form& f, Dispatcher& d, QWidget* parent);
// Two arrow buttons: the upper one moves towards Min, the lower one towards Max.
QWidget* BindSpinner(ScrollBar& c, Form& f, Dispatcher& d, QWidget* parent);
QTabWidget* BindTabStrip(TabStrip& c, Form& f, Dispatcher& d, QWidget* parent);
// A text box of several lines with a vertical scroll bar.
QPlainTextEdit* BindMultiLineText(TextBox& c, Form& f, Dispatcher& d, QWidget* parent);
// A folder tree; choosing a folder sets the model's path.
QTreeView* BindDirList(DirListBox& c, Form& f, Dispatcher& d, QWidget* parent);
// Ticks the model timer while it is enabled, at its interval.
QTimer* BindTimer(Timer& c, Dispatcher& d, QObject* owner);

} // namespace vel::ui
