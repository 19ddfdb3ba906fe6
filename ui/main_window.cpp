#include "ui/main_window.h"

#include "ui/artwork.h"
#include "ui/binders.h"
#include "ui/dropped_file.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <utility>

namespace vel::ui {

namespace {
// Keeps a widget over another one, on top only while the covered control is disabled, so a
// click on a greyed box reaches the overlay and a click on a usable box reaches the box.
class OverlayFollower : public QObject {
  public:
    OverlayFollower(QWidget* overlay, QWidget* target, Control& covered)
        : QObject(overlay), overlay_(overlay), target_(target), covered_(covered) {
        target->installEventFilter(this);
        observer_ = covered.Observe([this] { Sync(); });
        Sync();
    }
    ~OverlayFollower() override { covered_.Unobserve(observer_); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == target_ &&
            (event->type() == QEvent::Resize || event->type() == QEvent::Move))
            Sync();
        return QObject::eventFilter(watched, event);
    }

  private:
    void Sync() {
        overlay_->setGeometry(target_->geometry());
        if (covered_.Enabled())
            overlay_->lower();
        else
            overlay_->raise();
    }
    QWidget* overlay_;
    QWidget* target_;
    Control& covered_;
    int observer_ = 0;
};
} // namespace

namespace {
// A tab page whose controls are made the first time it is shown: most players never open
// the mod tabs, and the start need not wait for them.
class PageOnFirstShow : public QWidget {
  public:
    PageOnFirstShow(std::function<QWidget*()> build, std::function<void(QWidget*)> built)
        : build_(std::move(build)), built_(std::move(built)) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
    }

  protected:
    void showEvent(QShowEvent* event) override {
        if (build_) {
            QWidget* content = std::exchange(build_, nullptr)();
            layout()->addWidget(content);
            content->show();
            built_(content);
        }
        QWidget::showEvent(event);
    }

  private:
    std::function<QWidget*()> build_;
    std::function<void(QWidget*)> built_;
};

// The binder of the control the widget itself shows, if any.
Binder* OwnBinder(QWidget* widget) {
    for (QObject* child : widget->children())
        if (auto* binder = dynamic_cast<Binder*>(child); binder && binder->widget() == widget)
            return binder;
    return nullptr;
}

// The binder of the control a widget shows, or of the box it is part of (a list box's line).
Binder* BinderOf(QWidget* widget) {
    for (QWidget* at = widget; at && !at->isWindow(); at = at->parentWidget())
        if (Binder* binder = OwnBinder(at)) return binder;
    return nullptr;
}

QFrame* Separator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

Key ModelKey(int key) {
    switch (key) {
    case Qt::Key_F1:
        return Key::F1;
    case Qt::Key_F2:
        return Key::F2;
    case Qt::Key_F5:
        return Key::F5;
    case Qt::Key_F10:
        return Key::F10;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Key::Enter;
    case Qt::Key_Escape:
        return Key::Escape;
    default:
        return Key::Other;
    }
}
} // namespace

MainWindow::MainWindow(Launcher& launcher, Dispatcher& dispatch)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      launcher_(launcher), frm_(launcher.frmMain), dispatch_(dispatch) {
    setObjectName("frmMain");
    // The controls scroll inside the window when the screen cannot hold them all.
    auto* outer = new QVBoxLayout(this);
    QMargins windowMargins = outer->contentsMargins();
    outer->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName("scrControls");
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    // Not a stop of its own: Tab goes from Run round to the map box.
    scroll_->setFocusPolicy(Qt::NoFocus);
    auto* controls = new QWidget(scroll_);
    auto* column = new QVBoxLayout(controls);
    column->setContentsMargins(windowMargins);
    column->addWidget(BuildMapFrame());

    QTabWidget* tabs = BindTabStrip(frm_.tabGameType, frm_, dispatch_, this);
    // Pages first, then the selection, so the model's tab is the one shown.
    QSignalBlocker block(tabs);
    QWidget* pages[] = {BuildStandardTab(), LaterPage([this] { return BuildRampartTab(); }),
                        LaterPage([this] { return BuildKORTab(); }),
                        LaterPage([this] { return BuildWarbandTab(); })};
    for (size_t i = 0; i < 4; ++i)
        tabs->addTab(pages[i], QString::fromStdString(frm_.tabGameType.Tabs()[i]));
    tabs->setCurrentIndex(frm_.tabGameType.SelectedIndex());
    column->addWidget(tabs);
    column->addWidget(BuildBottomRows());
    scroll_->setWidget(controls);
    outer->addWidget(scroll_);

    // The hidden default button that takes Enter.
    QPushButton* setFocus = BindButton(frm_.cmdSetFocus, frm_, dispatch_, this);
    setFocus->setFixedSize(0, 0);
    setFocus->setFocusPolicy(Qt::NoFocus);

    cover_ = new QWidget(this);
    cover_->setAutoFillBackground(true);
    (new Binder(frm_.fraCover, cover_, frm_, dispatch_))->Sync();
    cover_->raise();

    formObserver_ = frm_.Observe([this] { SyncFromForm(); });
    SyncFromForm();
    setFixedSize(controls->sizeHint());
    setAcceptDrops(true);
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    frm_.Unobserve(formObserver_);
}

void MainWindow::Refresh() {
    // Binder has no meta-object of its own, so it is found by its C++ type.
    for (QObject* o : findChildren<QObject*>())
        if (auto* b = dynamic_cast<Binder*>(o)) b->Sync();
}

QWidget* MainWindow::WidgetFor(const std::string& name) const {
    return findChild<QWidget*>(QString::fromStdString(name));
}

QWidget* MainWindow::LaterPage(std::function<QWidget*()> build) {
    return new PageOnFirstShow(std::move(build), [this](QWidget* content) {
        // Made last, the page's controls would come last on Tab: they follow the tab strip,
        // as the controls of every page do.
        auto* strip = findChild<QTabBar*>();
        QWidget* previous = strip;
        QList<QWidget*> stops;
        for (QWidget* w = strip->nextInFocusChain(); w != strip; w = w->nextInFocusChain())
            if (content->isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus && !w->focusProxy())
                stops.push_back(w);
        for (QWidget* w : stops) {
            setTabOrder(previous, w);
            previous = w;
        }
        // A page wider or taller than the others makes room for itself. The holders' sizes
        // are told now, not when their layouts next run, so the fitting sees the page.
        for (QWidget* w = content; w && w != this; w = w->parentWidget())
            w->updateGeometry();
        if (!fitted_) return;
        if (minimumSize() == maximumSize()) {
            if (QScreen* s = screen()) FitTo(s->availableGeometry());
        } else {
            // A window whose controls scroll keeps the size the player gave it.
            int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
            setMaximumSize(scroll_->widget()->sizeHint() + QSize(bar, bar));
        }
    });
}

QWidget* MainWindow::BuildMapFrame() {
    QGroupBox* frame = BindFrame(frm_.fraMapName, frm_, dispatch_, this);
    auto* row = new QHBoxLayout(frame);
    QComboBox* maps = BindComboBox(frm_.cboMapName, frm_, dispatch_, frame);
    maps->setMinimumWidth(260);
    row->addWidget(maps, 1);
    row->addWidget(BindButton(frm_.cmdRenameMap, frm_, dispatch_, frame));
    row->addWidget(BindButton(frm_.cmdDeleteMap, frm_, dispatch_, frame));
    QPushButton* insert = BindButton(frm_.cmdInsertMap, frm_, dispatch_, frame);
    insert->setFixedWidth(28);
    row->addWidget(insert);
    return frame;
}

QWidget* MainWindow::NumberRow(const char* caption, TextBox& text, ScrollBar& spin) {
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(caption, row);
    label->setMinimumWidth(90);
    h->addWidget(label);
    QLineEdit* edit = BindTextBox(text, frm_, dispatch_, row);
    edit->setFixedWidth(56);
    h->addWidget(edit);
    QWidget* spinner = BindSpinner(spin, frm_, dispatch_, row);
    spinner->setFixedHeight(edit->sizeHint().height());
    h->addWidget(spinner);
    h->addStretch(1);
    return row;
}

QLayout* MainWindow::ModTabHeader(ComboBox& game, CheckBox& enabled, QWidget* page) {
    auto* top = new QHBoxLayout;
    QComboBox* combo = BindComboBox(game, frm_, dispatch_, page);
    combo->setMinimumWidth(140);
    top->addWidget(combo);
    top->addWidget(BindCheckBox(enabled, frm_, dispatch_, page), 1);
    return top;
}

QWidget* MainWindow::FileRow(const char* frameCaption, TextBox& text, Button& edit) {
    auto* frame = new QGroupBox(frameCaption, this);
    auto* h = new QHBoxLayout(frame);
    h->addWidget(BindTextBox(text, frm_, dispatch_, frame), 1);
    h->addWidget(BindButton(edit, frm_, dispatch_, frame));
    return frame;
}

QWidget* MainWindow::BuildStandardTab() {
    auto* page = new QWidget(this);
    auto* pageLayout = new QVBoxLayout(page);
    QGroupBox* mp = BindFrame(frm_.MPSetings, frm_, dispatch_, page);
    pageLayout->addWidget(mp);
    auto* grid = new QHBoxLayout(mp);

    auto* left = new QVBoxLayout;
    QGroupBox* password = BindFrame(frm_.fraPassword, frm_, dispatch_, mp);
    auto* pw = new QHBoxLayout(password);
    pw->addWidget(BindCheckBox(frm_.chkPassword, frm_, dispatch_, password));
    QLineEdit* pwText = BindTextBox(frm_.txtPassword, frm_, dispatch_, password);
    pwText->setEchoMode(QLineEdit::Password);
    pw->addWidget(pwText, 1);
    // Lies over the password box to take clicks while the box is disabled.
    QLabel* overPassword = BindLabel(frm_.lblPasswrdClick, frm_, dispatch_, password);
    new OverlayFollower(overPassword, pwText, frm_.txtPassword);
    left->addWidget(password);

    QGroupBox* host = BindFrame(frm_.HostFrame, frm_, dispatch_, mp);
    auto* hv = new QVBoxLayout(host);
    hv->addWidget(BindLabel(frm_.lblHostMessage, frm_, dispatch_, host));
    auto* hostRow = new QHBoxLayout;
    hostRow->addWidget(BindComboBox(frm_.cboHostName, frm_, dispatch_, host), 1);
    QPushButton* clear = BindButton(frm_.cmdClearHost, frm_, dispatch_, host);
    // No caption of its own: the clear sign says what it does, its tooltip the rest.
    clear->setIcon(ClearSign());
    clear->setFixedWidth(26);
    hostRow->addWidget(clear);
    hv->addLayout(hostRow);
    auto* hostJoin = new QHBoxLayout;
    hostJoin->addWidget(BindOption(frm_.optHost[0], frm_, dispatch_, host));
    hostJoin->addWidget(BindOption(frm_.optHost[1], frm_, dispatch_, host));
    hv->addLayout(hostJoin);
    hv->addWidget(BindButton(frm_.cmdAddressBook, frm_, dispatch_, host));
    left->addWidget(host);

    QGroupBox* serverType = BindFrame(frm_.ServeTypeFrame, frm_, dispatch_, mp);
    auto* st = new QHBoxLayout(serverType);
    st->addWidget(BindOption(frm_.DedicatedServer, frm_, dispatch_, serverType));
    st->addWidget(BindOption(frm_.ListenServer, frm_, dispatch_, serverType));
    left->addWidget(serverType);

    struct Limit {
        Label& label;
        TextBox& text;
        ScrollBar& spin;
    };
    auto* limits = new QGridLayout;
    int row = 0;
    for (Limit l : {Limit{frm_.PlayLabel, frm_.txtMaxPlayers, frm_.MaxPlayScroll},
                    Limit{frm_.FragLabel, frm_.txtFrag, frm_.FragScroll},
                    Limit{frm_.TimeLabel, frm_.txtTime, frm_.TimeScroll}}) {
        limits->addWidget(BindLabel(l.label, frm_, dispatch_, mp), row, 0);
        QLineEdit* edit = BindTextBox(l.text, frm_, dispatch_, mp);
        edit->setFixedWidth(56);
        limits->addWidget(edit, row, 1);
        QWidget* spinner = BindSpinner(l.spin, frm_, dispatch_, mp);
        spinner->setFixedHeight(edit->sizeHint().height());
        limits->addWidget(spinner, row, 2);
        ++row;
    }
    limits->setColumnStretch(3, 1);
    left->addLayout(limits);
    left->addStretch(1);
    grid->addLayout(left);

    QGroupBox* flags = BindFrame(frm_.fraDeathmatchFlags, frm_, dispatch_, mp);
    auto* fg = new QGridLayout(flags);
    for (int i = 0; i < kDMFlagCount; ++i)
        fg->addWidget(BindCheckBox(frm_.chkDMFlag[i], frm_, dispatch_, flags), i % 8, i / 8);
    auto* extra = new QHBoxLayout;
    QCheckBox* addExtra = BindCheckBox(frm_.chkExtraDMFlag, frm_, dispatch_, flags);
    extra->addWidget(addExtra);
    // The box has no caption: a label beside it says what ticking it does.
    auto* addLabel = new QLabel("Add to the flags:", flags);
    addLabel->setObjectName("lblExtraDMFlag");
    addLabel->setBuddy(addExtra);
    extra->addWidget(addLabel);
    extra->addWidget(BindTextBox(frm_.txtExtraDMFlag, frm_, dispatch_, flags), 1);
    fg->addLayout(extra, 8, 0, 1, 2);
    grid->addWidget(flags, 1);
    return page;
}

QWidget* MainWindow::BuildRampartTab() {
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    v->addLayout(ModTabHeader(frm_.cboRampartGame, frm_.chkRampartGame, page));
    v->addWidget(Separator(page));
    auto* body = new QHBoxLayout;
    QGroupBox* flags = BindFrame(frm_.fraRampartDMFlags, frm_, dispatch_, page);
    auto* fg = new QGridLayout(flags);
    for (int i = 0; i < kRampartFlagCount; ++i)
        fg->addWidget(BindCheckBox(frm_.chkRampartDMFlags[i], frm_, dispatch_, flags), i % 5,
                      i / 5);
    body->addWidget(flags, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(FileRow("Map Cycle File", frm_.txtRampMap, frm_.cmdRampEditMaps));
    right->addWidget(FileRow("MOTD File", frm_.txtRampMOTD, frm_.cmbRampEditMOTD));
    auto* rules = new QGroupBox("Rules", page);
    (new QHBoxLayout(rules))->addWidget(BindComboBox(frm_.cboRampartRule, frm_, dispatch_, rules));
    right->addWidget(rules);
    body->addLayout(right, 1);
    v->addLayout(body);
    auto* numbers = new QHBoxLayout;
    auto* team = new QGroupBox("Max Team Options", page);
    auto* tv = new QVBoxLayout(team);
    tv->addWidget(NumberRow("Size", frm_.txtRampartMaxTeamSize, frm_.vsRampartMaxTeamSize));
    tv->addWidget(NumberRow("Number", frm_.txtRampartMaxNumTeams, frm_.vsRampartMaxNumTeams));
    numbers->addWidget(team);
    auto* more = new QGridLayout;
    // Made row by row, so Tab reads the boxes as they stand.
    more->addWidget(NumberRow("Max Powerups", frm_.txtMaxRunes, frm_.vsMaxRunes), 0, 0);
    more->addWidget(
        NumberRow("Capture Limit", frm_.txtRampartCaptureLimit, frm_.vsRampartCaptureLimit), 0, 1);
    more->addWidget(NumberRow("Count Down", frm_.txtRampartCountdown, frm_.vsRampartCount), 1, 0);
    more->addWidget(NumberRow("Max Delay", frm_.txtRampartMaxDelay, frm_.vsRampartMaxDelay), 1, 1);
    numbers->addLayout(more, 1);
    v->addLayout(numbers);
    v->addStretch(1);
    return page;
}

QWidget* MainWindow::BuildKORTab() {
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    v->addLayout(ModTabHeader(frm_.cboKORGame, frm_.chkKORGame, page));
    QGroupBox* line = BindFrame(frm_.Frame1, frm_, dispatch_, page);
    line->setFlat(true); // a flat frame without a title is drawn as a line
    line->setFixedHeight(6);
    v->addWidget(line);
    auto* body = new QHBoxLayout;
    QGroupBox* flags = BindFrame(frm_.fraKORDMFlags, frm_, dispatch_, page);
    auto* fv = new QVBoxLayout(flags);
    for (int i = 0; i < kKORFlagCount; ++i)
        fv->addWidget(BindCheckBox(frm_.chkKORDMFlags[i], frm_, dispatch_, flags));
    body->addWidget(flags, 1);
    auto* ctfColumn = new QVBoxLayout;
    ctfColumn->addWidget(BindCheckBox(frm_.chkKORCTF, frm_, dispatch_, page));
    QGroupBox* ctf = BindFrame(frm_.fraCTFDMFlags, frm_, dispatch_, page);
    auto* cv = new QVBoxLayout(ctf);
    for (int i = 0; i < kKORCTFFlagCount; ++i)
        cv->addWidget(BindCheckBox(frm_.chkKORCTFDMFlags[i], frm_, dispatch_, ctf));
    ctfColumn->addWidget(ctf);
    QWidget* capture = NumberRow("", frm_.txtKORCaptureLimit, frm_.vsKORCaptureLimit);
    // The row's label follows the CTF switch, so it is the model's label.
    auto* rowLayout = static_cast<QHBoxLayout*>(capture->layout());
    QWidget* plain = rowLayout->itemAt(0)->widget();
    QLabel* bound = BindLabel(frm_.lblCaptureLimit, frm_, dispatch_, capture);
    bound->setMinimumWidth(90);
    delete rowLayout->replaceWidget(plain, bound); // the old layout item is ours to free
    delete plain;
    ctfColumn->addWidget(capture);
    body->addLayout(ctfColumn, 1);
    v->addLayout(body);
    auto* files = new QHBoxLayout;
    files->addWidget(FileRow("MOTD File", frm_.txtKOR_MOTD, frm_.cmdKOR_EditMOTD));
    files->addWidget(FileRow("Map Cycle File", frm_.txtKOR_MapFile, frm_.cmdMAP_EditMaps));
    v->addLayout(files);
    v->addStretch(1);
    return page;
}

QWidget* MainWindow::BuildWarbandTab() {
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    v->addLayout(ModTabHeader(frm_.cboWarbandGame, frm_.chkWarbandGame, page));
    v->addWidget(Separator(page));
    v->addWidget(BindCheckBox(frm_.chkWarRandomMaps, frm_, dispatch_, page));
    auto* files = new QHBoxLayout;
    files->addWidget(FileRow("MOTD File", frm_.txtWarMOTD, frm_.cmdWar_EditMOTD));
    files->addWidget(FileRow("Map Cycle File", frm_.txtWar_MapsFile, frm_.cmdWar_EditMaps));
    v->addLayout(files);
    v->addStretch(1);
    return page;
}

QWidget* MainWindow::BuildBottomRows() {
    auto* box = new QWidget(this);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    auto* checks = new QHBoxLayout;
    checks->addWidget(BindCheckBox(frm_.chkMPOptions, frm_, dispatch_, box));
    checks->addWidget(BindCheckBox(frm_.chkCloseOnRun, frm_, dispatch_, box));
    checks->addStretch(1);
    checks->addWidget(BindButton(frm_.cmdAdvancedOptions, frm_, dispatch_, box));
    v->addLayout(checks);

    QGroupBox* extra = BindFrame(frm_.fraAddidCommands, frm_, dispatch_, box);
    auto* er = new QHBoxLayout(extra);
    er->addWidget(BindLabel(frm_.lblGameDir, frm_, dispatch_, extra));
    QComboBox* patch = BindComboBox(frm_.cboPatchName, frm_, dispatch_, extra);
    patch->setMinimumWidth(120);
    er->addWidget(patch);
    er->addWidget(BindComboBox(frm_.cboAddidCommand, frm_, dispatch_, extra), 1);
    QPushButton* insert = BindButton(frm_.cmdInsertCommand, frm_, dispatch_, extra);
    insert->setFixedWidth(28);
    er->addWidget(insert);
    v->addWidget(extra);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BindButton(frm_.cmdEditConf, frm_, dispatch_, box));
    buttons->addWidget(BindButton(frm_.cmdAbout, frm_, dispatch_, box));
    buttons->addStretch(1);
    QPushButton* run = BindButton(frm_.cmdRun_Quake, frm_, dispatch_, box);
    run->setMinimumWidth(120);
    buttons->addWidget(run);
    v->addLayout(buttons);
    return box;
}

void MainWindow::SyncFromForm() {
    setWindowTitle(QString::fromStdString(frm_.Caption()));
    setEnabled(frm_.Enabled());
    if (Control* active = frm_.ActiveControl()) {
        QWidget* w = WidgetFor(active->Name());
        if (w && QApplication::focusWidget() != w && w->isVisible())
            w->setFocus(Qt::OtherFocusReason);
    }
}

void MainWindow::FitTo(const QRect& available) {
    QSize natural = scroll_->widget()->sizeHint();
    // The frame the desktop adds, once it is known; a title bar's height until then.
    QSize frame = frameGeometry().size() - size();
    bool frameKnown = !frame.isEmpty();
    if (!frameKnown) frame = QSize(0, style()->pixelMetric(QStyle::PM_TitleBarHeight));
    QSize room = available.size() - frame;
    if (natural.width() <= room.width() && natural.height() <= room.height()) {
        setFixedSize(natural);
    } else {
        // A scroll bar needed one way takes room the other way.
        int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        QSize withBars(natural.width() + (natural.height() > room.height() ? bar : 0),
                       natural.height() + (natural.width() > room.width() ? bar : 0));
        setMinimumSize(QSize(8 * bar, 6 * bar).boundedTo(room));
        setMaximumSize(natural + QSize(bar, bar));
        resize(withBars.boundedTo(room));
    }
    // A window whose controls lie within the area stays where it is. One is moved by its
    // frame's corner; without a known frame, the room kept for the title bar stays above it.
    if (available.contains(geometry())) return;
    QSize whole = size() + frame;
    move(available.x() + std::max(0, (available.width() - whole.width()) / 2),
         available.y() + std::max(0, (available.height() - whole.height()) / 2) +
             (frameKnown ? 0 : frame.height()));
}

void MainWindow::showEvent(QShowEvent* event) {
    if (!fitted_ && !event->spontaneous()) {
        fitted_ = true;
        if (QScreen* s = screen()) FitTo(s->availableGeometry());
        iconPending_ = windowIcon().isNull();
    }
    QWidget::showEvent(event);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (cover_) cover_->setGeometry(rect());
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    dispatch_.Run([this] { launcher_.startup.CloseLauncher(); });
}

bool MainWindow::HandleKey(QKeyEvent* key) {
    // Shift+F10 is the desktop's key for a control's menu, as the menu key is: the launcher's
    // own where the right button has one, else the box's.
    if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
        if (QWidget* focus = QApplication::focusWidget()) {
            Binder* binder = BinderOf(focus);
            if (!binder || !RaiseRightMouseUp(binder->control())) {
                QPoint middle = focus->rect().center();
                QContextMenuEvent menu(QContextMenuEvent::Keyboard, middle,
                                       focus->mapToGlobal(middle));
                QApplication::sendEvent(focus, &menu);
            }
        }
        return true;
    }
    // F10 alone closes; with another key held it is left to the control.
    if (key->key() == Qt::Key_F10 && (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    Key k = ModelKey(key->key());
    if (k == Key::Enter) {
        if (QApplication::activePopupWidget()) return false;
        auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
        if (button && button->window() == this) {
            button->click();
            return true;
        }
        dispatch_.Run([this] { frm_.cmdSetFocus.Click(); });
        return true;
    }
    bool consumed = false;
    dispatch_.Run([this, k, &consumed] {
        if (frm_.KeyDown) consumed = frm_.KeyDown(k);
    });
    return consumed || dispatch_.Ended();
}

void MainWindow::HandleDrop(QDropEvent* drag, bool drop) {
    std::string file = FirstDroppedFile(drag->mimeData());
    bool wanted = false;
    if (!file.empty() && frm_.Form_OLEDragOver)
        dispatch_.Run([&] { wanted = frm_.Form_OLEDragOver(file); });
    if (!wanted) {
        drag->ignore();
        return;
    }
    drag->setDropAction(Qt::CopyAction);
    drag->accept();
    if (drop && frm_.Form_OLEDragDrop) dispatch_.Run([&] { frm_.Form_OLEDragDrop(file); });
}

void MainWindow::RightButtonReleased(QWidget* widget) {
    // Plain layout boxes and the tab panel's own parts belong to what holds them; the first
    // model control found, or the window itself, is where the button was released.
    QWidget* at = widget;
    while (at != this) {
        if (Binder* binder = OwnBinder(at)) {
            RaiseRightMouseUp(binder->control());
            return;
        }
        bool partOfAHolder = at == scroll_ || at->metaObject() == &QWidget::staticMetaObject ||
                             qobject_cast<QTabBar*>(at) || qobject_cast<QStackedWidget*>(at);
        if (!partOfAHolder || !at->parentWidget()) return;
        at = at->parentWidget();
    }
    if (frm_.Form_MouseUp) dispatch_.Run([this] { frm_.Form_MouseUp(MouseButton::Right); });
}

bool MainWindow::RaiseRightMouseUp(Control& control) {
    if (!control.MouseUp) return false;
    dispatch_.Run([&control] { control.MouseUp(MouseButton::Right); });
    return true;
}

void MainWindow::KeepFocusFromRightClickedButton(QMouseEvent* press) {
    // A right click on a button leaves the focus where it was, as on Windows: taking it ran the
    // checks of the box left (and their messages) in place of the button's menu. Seen as the
    // window gets the press, before Qt hands the focus on.
    if (press->button() != Qt::RightButton) return;
    auto* button = qobject_cast<QAbstractButton*>(childAt(press->position().toPoint()));
    if (!button || !(button->focusPolicy() & Qt::ClickFocus)) return;
    const Qt::FocusPolicy policy = button->focusPolicy();
    button->setFocusPolicy(Qt::FocusPolicy(policy & ~Qt::ClickFocus));
    QTimer::singleShot(0, button, [button, policy] { button->setFocusPolicy(policy); });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The icon is drawn at four sizes for the desktop: after the first frame, so the controls
    // come first; once. The filter on the program sees the window's own events too.
    if (iconPending_ && watched == windowHandle() && event->type() == QEvent::Expose &&
        windowHandle()->isExposed()) {
        iconPending_ = false;
        QTimer::singleShot(0, this, [] { ShareProgramIcon(); });
    }
    if (watched == windowHandle() && event->type() == QEvent::MouseButtonPress)
        KeepFocusFromRightClickedButton(static_cast<QMouseEvent*>(event));
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        // The window sees a key before the focused control does.
        if (HandleKey(static_cast<QKeyEvent*>(event))) return true;
    } else if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
               event->type() == QEvent::Drop) {
        // Files are the window's, whichever control is under the pointer.
        if (auto* drag = dynamic_cast<QDropEvent*>(event); drag && drag->mimeData()->hasUrls()) {
            HandleDrop(drag, event->type() == QEvent::Drop);
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // Seen here before the widget itself, so a release a control leaves alone never
        // travels on to the frame or window around it.
        RightButtonReleased(widget);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vel::ui
