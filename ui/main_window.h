#pragma once
// The main window: every control of the launcher's model, in its documented place.

#include "ui/dispatcher.h"
#include "wiring/launcher.h"

#include <QWidget>
#include <functional>

class QDropEvent;
class QLayout;
class QScrollArea;

namespace vel::ui {

class MainWindow : public QWidget {
  public:
    MainWindow(Launcher& launcher, Dispatcher& dispatch);
    ~MainWindow() override;

    // The widget bound to a control of the main window, by the control's name.
    QWidget* WidgetFor(const std::string& name) const;
    // Repaints every control, for handlers wired after the window was built.
    void Refresh();
    // Sizes and places the window within a screen's free area: the whole layout where it
    // fits, else a resizable window whose controls scroll.
    void FitTo(const QRect& available);

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // A tab page made the first time it is shown.
    QWidget* LaterPage(std::function<QWidget*()> build);
    QWidget* BuildMapFrame();
    QWidget* BuildStandardTab();
    QWidget* BuildRampartTab();
    QWidget* BuildKORTab();
    QWidget* BuildWarbandTab();
    QWidget* BuildBottomRows();
    QWidget* NumberRow(const char* caption, TextBox& text, ScrollBar& spin);
    QLayout* ModTabHeader(ComboBox& game, CheckBox& enabled, QWidget* page);
    QWidget* FileRow(const char* frameCaption, TextBox& text, Button& edit);
    void SyncFromForm();
    bool HandleKey(QKeyEvent* key);
    void KeepFocusFromRightClickedButton(QMouseEvent* press);
    // The control's handler of the right button's release, run; false when it has none.
    bool RaiseRightMouseUp(Control& control);
    void HandleDrop(QDropEvent* drag, bool drop);
    // The right button released over a widget of this window.
    void RightButtonReleased(QWidget* widget);

    Launcher& launcher_;
    FrmMain& frm_;
    Dispatcher& dispatch_;
    QWidget* cover_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    bool fitted_ = false;
    bool iconPending_ = false;
    int formObserver_ = 0;
};

} // namespace vel::ui
