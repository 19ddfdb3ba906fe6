#include "ui/dialog_host.h"

#include "ui/artwork.h"

#include "core/controls.h"
#include "core/form.h"
#include "core/globals.h"
#include "core/program_end.h"
#include "ui/binders.h"
#include "ui/local_path.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTimer>

namespace vel::ui {

namespace {
// Room for a title in the title bar: its text and the window buttons beside it.
int TitleWidth(const QWidget& box) {
    return QFontMetrics(box.font()).horizontalAdvance(box.windowTitle()) + 120;
}

// Without a window manager nobody gives the focus back when a box or window over the launcher
// closes: keys would reach the window below only under the pointer, and Tab would move on
// without its controls being told, so a box left that way would check nothing. The window
// that had the focus takes it back, as a desktop gives it back; when a box follows another
// before the focus has come back from the first, the window both were shown over.
class FocusGoesBack {
  public:
    explicit FocusGoesBack(QWidget* over) : had_(QApplication::activeWindow()) {
        if ((!had_ || !had_->isVisible()) && over) had_ = over->window();
        // The box takes the press of a button held down, as Windows cancels it: the button
        // would never see its release and stay down, a spinner's arrow counting on by itself.
        if (had_) LetGoOfButtons(had_);
    }
    ~FocusGoesBack() {
        QWidget* now = QApplication::activeWindow();
        if (had_ && had_->isVisible() && (!now || !now->isVisible())) had_->activateWindow();
        // A press that took the focus from a box whose check raised this one reaches its
        // button only after it, its release gone to the box: once delivered, it is let go.
        if (had_)
            QTimer::singleShot(0, had_, [window = had_.data()] {
                if (QGuiApplication::mouseButtons() == Qt::NoButton) LetGoOfButtons(window);
            });
    }
    FocusGoesBack(const FocusGoesBack&) = delete;
    FocusGoesBack& operator=(const FocusGoesBack&) = delete;

  private:
    static void LetGoOfButtons(QWidget* window) {
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (b->isDown()) b->setDown(false);
    }
    QPointer<QWidget> had_;
};

// Message texts break lines with CR LF; Qt wants LF alone.
QString DisplayText(const std::string& s) {
    return Shown(s).replace("\r\n", "\n");
}

QString FilterText(const std::vector<FileFilter>& filters) {
    QStringList parts;
    for (const auto& f : filters)
        parts << Shown(f.description) + " (" + Shown(f.pattern).replace(";", " ") + ")";
    return parts.join(";;");
}

void AddItem(QMenu* menu, MenuItem* item, Dispatcher& dispatch);

// A menu longer than the screen scrolls in one column instead of filling the screen with
// columns (thousands of demos would otherwise leave most of them out of reach).
class ScrollingMenuStyle : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_Menu_Scrollable) return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

void MakeScrolling(QMenu* menu) {
    auto* style = new ScrollingMenuStyle;
    style->setParent(menu);
    menu->setStyle(style);
}

void AddItems(QMenu* menu, MenuItem& parent, Dispatcher& dispatch) {
    for (MenuItem* item : parent.children) {
        if (item->array) {
            for (int i = 0; i < item->array->Count(); ++i)
                AddItem(menu, &(*item->array)[i], dispatch);
            continue;
        }
        AddItem(menu, item, dispatch);
    }
}

QString MenuCaption(const MenuItem& item) {
    return item.nameCaption ? PlainText(item.Caption()) : Shown(item.Caption());
}

void AddItem(QMenu* menu, MenuItem* item, Dispatcher& dispatch) {
    if (!item->Visible()) return;
    if (item->Separator()) {
        menu->addSeparator();
        return;
    }
    if (!item->children.empty()) {
        QMenu* sub = menu->addMenu(MenuCaption(*item));
        MakeScrolling(sub);
        sub->setEnabled(item->Enabled());
        AddItems(sub, *item, dispatch);
        return;
    }
    QAction* action = menu->addAction(MenuCaption(*item));
    action->setEnabled(item->Enabled());
    action->setCheckable(item->Checked());
    action->setChecked(item->Checked());
    QObject::connect(action, &QAction::triggered, menu, [item, &dispatch] {
        dispatch.Run([item] {
            if (item->Click) item->Click();
        });
    });
}
} // namespace

QWidget* DialogHost::Parent() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    for (auto& [form, window] : windows_)
        if (window->isVisible()) return window;
    return nullptr;
}

QWidget* DialogHost::DialogParent() {
    ShareProgramIcon();
    return Parent();
}

MsgAnswer DialogHost::MsgBox(const Message& m) {
    QMessageBox box(DialogParent());
    FocusGoesBack focus(box.parentWidget());
    box.setText(DisplayText(m.text));
    box.setWindowTitle(Shown(m.title.empty() ? std::string(kAppTitle) : m.title));
    switch (m.icon) {
    case MsgIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    std::vector<std::pair<QMessageBox::StandardButton, MsgAnswer>> buttons;
    switch (m.buttons) {
    case MsgButtons::OK:
        buttons = {{QMessageBox::Ok, MsgAnswer::OK}};
        break;
    case MsgButtons::OKCancel:
        buttons = {{QMessageBox::Ok, MsgAnswer::OK}, {QMessageBox::Cancel, MsgAnswer::Cancel}};
        break;
    case MsgButtons::YesNo:
        buttons = {{QMessageBox::Yes, MsgAnswer::Yes}, {QMessageBox::No, MsgAnswer::No}};
        break;
    case MsgButtons::YesNoCancel:
        buttons = {{QMessageBox::Yes, MsgAnswer::Yes},
                   {QMessageBox::No, MsgAnswer::No},
                   {QMessageBox::Cancel, MsgAnswer::Cancel}};
        break;
    }
    QMessageBox::StandardButtons all;
    for (auto& b : buttons)
        all |= b.first;
    box.setStandardButtons(all);
    size_t def = static_cast<size_t>(std::max(1, m.defaultButton)) - 1;
    if (def < buttons.size()) box.setDefaultButton(buttons[def].first);
    // Closing the box answers as its last button (Cancel or No), or OK when it has one.
    box.setEscapeButton(buttons.back().first);
    // The title bar shows the whole title: the box is at least as wide as the title needs.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(TitleWidth(box), 0, QSizePolicy::Minimum), grid->rowCount(),
                      0, 1, grid->columnCount());
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    int result = box.exec();
    QApplication::restoreOverrideCursor();
    for (auto& b : buttons)
        if (b.first == result) return b.second;
    return buttons.back().second;
}

std::string DialogHost::InputBox(const std::string& prompt, const std::string& title,
                                 const std::string& proposed) {
    FocusGoesBack focus(Parent());
    bool ok = false;
    QString text =
        QInputDialog::getText(DialogParent(), Shown(title.empty() ? std::string(kAppTitle) : title),
                              DisplayText(prompt), QLineEdit::Normal, Shown(proposed), &ok);
    // Left as proposed, the answer is the proposed name's own bytes.
    return ok ? Edited(text, proposed) : std::string();
}

void DialogHost::KeepFileDialogStateAway() {
    if (fileDialogState_) return;
    fileDialogState_ = std::make_unique<QTemporaryDir>();
    // Without a folder of its own the state goes where nothing can be written.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       fileDialogState_->isValid() ? fileDialogState_->path() : "/dev/null");
}

std::string DialogHost::BrowseForFolder(const std::string& title) {
    return BrowseForFolderIn(title, "");
}

std::string DialogHost::BrowseForFolderIn(const std::string& title, const std::string& startDir) {
    FocusGoesBack focus(Parent());
    KeepFileDialogStateAway();
    QString start = startDir.empty() ? QDir::homePath() : QFile::decodeName(startDir.c_str());
    return LocalPath(QFileDialog::getExistingDirectory(DialogParent(), Shown(title), start));
}

std::string DialogHost::OpenFileDialog(const std::string& title,
                                       const std::vector<FileFilter>& filters,
                                       const std::string& startDir) {
    FocusGoesBack focus(Parent());
    KeepFileDialogStateAway();
    return LocalPath(QFileDialog::getOpenFileName(DialogParent(), Shown(title), Shown(startDir),
                                                  FilterText(filters)));
}

std::string DialogHost::SaveFileDialog(const std::string& title,
                                       const std::vector<FileFilter>& filters,
                                       const std::string& startDir) {
    FocusGoesBack focus(Parent());
    KeepFileDialogStateAway();
    return LocalPath(QFileDialog::getSaveFileName(DialogParent(), Shown(title), Shown(startDir),
                                                  FilterText(filters)));
}

void DialogHost::Register(Form& form, Builder build, int lateMs) {
    deferred_[&form] = Deferred{std::move(build), lateMs};
}

QWidget* DialogHost::Window(Form& form) {
    if (auto it = windows_.find(&form); it != windows_.end()) return it->second;
    auto it = deferred_.find(&form);
    if (it == deferred_.end()) return nullptr;
    Builder build = std::move(it->second.build);
    deferred_.erase(it);
    // A builder may first build the window's owner.
    QWidget* window = build();
    windows_[&form] = window;
    return window;
}

void DialogHost::Unregister(Form& form) {
    windows_.erase(&form);
    deferred_.erase(&form);
}

void DialogHost::ShowForm(Form& form, bool modal) {
    form.SetVisible(true);
    if (auto late = deferred_.find(&form);
        !modal && late != deferred_.end() && late->second.lateMs) {
        // Not over a box or picker the start waits on: that start is not slow, it waits.
        QTimer::singleShot(late->second.lateMs, &lateShows_, [this, &form] {
            if (form.Visible() && deferred_.count(&form) && !QApplication::activeModalWidget())
                Show(form, Window(form), false);
        });
        return;
    }
    if (QWidget* w = Window(form)) Show(form, w, modal);
}

void DialogHost::Show(Form& form, QWidget* w, bool modal) {
    if (!w->isVisible() && !w->property("placed").toBool()) {
        if (QScreen* screen = w->screen()) {
            QRect area = screen->availableGeometry();
            w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
        }
        w->setProperty("placed", true);
    }
    if (!modal) {
        w->show();
        w->raise();
        w->activateWindow();
        return;
    }
    FocusGoesBack focus(Parent());
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    // Shown once before (the About window as the splash), it must not come back underneath.
    w->raise();
    w->activateWindow();
    // A modal window runs until its model hides it or the program ends.
    QEventLoop loop;
    int id = form.Observe([&] {
        if (!form.Visible()) loop.quit();
    });
    auto previousEnd = dispatch_.onEnd;
    dispatch_.onEnd = [&loop, previousEnd] {
        loop.quit();
        if (previousEnd) previousEnd();
    };
    if (form.Visible() && !dispatch_.Ended()) loop.exec();
    dispatch_.onEnd = previousEnd;
    form.Unobserve(id);
    w->hide();
    w->setWindowModality(Qt::NonModal);
    // The program ended inside the window (a launch that closes the launcher): whatever
    // opened the window must not go on.
    if (dispatch_.Ended()) throw ProgramEnd{};
}

void DialogHost::HideForm(Form& form) {
    form.SetVisible(false);
    auto it = windows_.find(&form);
    if (it != windows_.end()) it->second->hide();
}

QWidget* DialogHost::Widget(const Control& control) const {
    QString name = Shown(control.Name());
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) continue;
        if (auto* w = top->findChild<QWidget*>(name); w && w->isVisible()) return w;
    }
    return nullptr;
}

void DialogHost::PopupMenu(MenuItem& menu, const Control* anchor) {
    QMenu popup(Parent());
    MakeScrolling(&popup);
    AddItems(&popup, menu, dispatch_);
    QPoint at = QCursor::pos();
    if (QWidget* w = anchor ? Widget(*anchor) : nullptr) at = w->mapToGlobal(QPoint(w->width(), 0));
    if (!popup.isEmpty()) popup.exec(at);
    if (dispatch_.Ended()) throw ProgramEnd{};
}

void DialogHost::SetBusy(bool busy) {
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void DialogHost::DoEvents() {
    // Painting and timers only: a handler runs this as the focus leaves a box, inside the mouse
    // press that moved it, and a release handled here would come before its own press and be
    // lost, so the click pressed nothing. The player's input waits for the loop.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace vel::ui
