#pragma once
// The launcher's dialogs shown with Qt: message and input boxes, the folder picker, file
// dialogs, the launcher's own windows and pop-up menus.

#include "core/platform.h"
#include "ui/dispatcher.h"

#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

namespace vel::ui {

class DialogHost : public Dialogs {
  public:
    explicit DialogHost(Dispatcher& dispatch) : dispatch_(dispatch) {}

    // The Qt window that shows a window model.
    void Register(Form& form, QWidget* window) { windows_[&form] = window; }
    // A window built the first time its model is shown; the builder keeps it. Shown modeless,
    // it appears only when the model is still shown `lateMs` later and events have run since
    // (a splash that would only delay a quick start is never built).
    using Builder = std::function<QWidget*()>;
    void Register(Form& form, Builder build, int lateMs = 0);
    // The window of a model, built now if it is registered with a builder; null if none.
    QWidget* Window(Form& form);
    // The model has no window any more (its window is about to go).
    void Unregister(Form& form);

    MsgAnswer MsgBox(const Message& m) override;
    std::string InputBox(const std::string& prompt, const std::string& title,
                         const std::string& proposed) override;
    std::string BrowseForFolder(const std::string& title) override;
    std::string BrowseForFolderIn(const std::string& title, const std::string& startDir) override;
    std::string OpenFileDialog(const std::string& title, const std::vector<FileFilter>& filters,
                               const std::string& startDir) override;
    std::string SaveFileDialog(const std::string& title, const std::vector<FileFilter>& filters,
                               const std::string& startDir) override;
    void ShowForm(Form& form, bool modal) override;
    void HideForm(Form& form) override;
    void PopupMenu(MenuItem& menu, const Control* anchor = nullptr) override;
    void SetBusy(bool busy) override;
    void DoEvents() override;

  private:
    QWidget* Parent() const;
    // The parent of a message box or file dialog, which carries the program's icon even when
    // it comes before the main window's first frame.
    QWidget* DialogParent();
    // Qt's file dialogs keep their history in a "QtProject.conf" of the player's config
    // folder; the launcher keeps no file there but its store, so that goes to a folder of its
    // own that is removed when the host is.
    void KeepFileDialogStateAway();
    // The shown widget bound to a model control, found by the control's name.
    QWidget* Widget(const Control& control) const;
    void Show(Form& form, QWidget* w, bool modal);
    struct Deferred {
        Builder build;
        int lateMs = 0;
    };
    Dispatcher& dispatch_;
    std::map<Form*, QWidget*> windows_;
    std::map<Form*, Deferred> deferred_;
    // The context of the late showings' timers, so none fires after the host is gone.
    QObject lateShows_;
    bool busy_ = false;
    std::unique_ptr<QTemporaryDir> fileDialogState_;
};

} // namespace vel::ui
