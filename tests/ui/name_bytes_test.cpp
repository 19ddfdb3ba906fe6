// Names that are not UTF-8 through the real windows: what the player leaves alone keeps its
// bytes on disk, and what the windows open is the file itself.

#include "platform/qt_shell.h"
#include "support/test_platform.h"
#include "ui/dialog_host.h"
#include "ui/launcher_windows.h"
#include "wiring/launcher.h"

#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace vel {
namespace {

const QString kCafe = QString("caf") + QChar(0xFFFD); // how "caf\xE9" shows

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The launcher's windows as the program builds them, started on a Quake 2 folder, with the
// desktop's opener standing in as a script that keeps the name it was given.
struct NameBytesTest : ::testing::Test {
    test::TestPlatform tp;
    std::string bin = tp.dir / "bin";
    QtShell shell{tp.files, tp.Home(), bin};
    ui::Dispatcher dispatch;
    ui::DialogHost host{dispatch};
    Platform platform{host,     tp.files, tp.settings,   shell,
                      tp.clock, tp.log,   tp.dir.path(), tp.fileTypes};
    std::unique_ptr<Launcher> launcher;
    std::unique_ptr<ui::LauncherWindows> windows;

    NameBytesTest() {
        tp.dir.MakeDir("start/baseq2/maps");
        tp.dir.WriteFile("bin/xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.opened\"\n");
        chmod((bin + "/xdg-open").c_str(), 0755);
        tp.settings.Set("Settings", "FirstRun", "0");
    }
    void Start() {
        launcher = std::make_unique<Launcher>(platform, "");
        windows = std::make_unique<ui::LauncherWindows>(*launcher, dispatch, host);
        dispatch.Run([this] { launcher->startup.Form_Load(); });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows->main()));
    }
    QWidget* Main() { return &windows->main(); }
    template <class W> W* Find(QWidget* in, const char* name) {
        auto* w = in->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    std::optional<std::string> Opened() { return tp.dir.ReadFile("bin/xdg-open.opened"); }
    // Acts on the next window of that kind once it is up (events run before it opens too).
    template <class D> static void WhenUp(std::function<void(D*)> act, bool popup = false) {
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [poll, act, popup] {
            QWidget* up =
                popup ? QApplication::activePopupWidget() : QApplication::activeModalWidget();
            if (auto* d = qobject_cast<D*>(up)) {
                poll->deleteLater();
                poll->stop();
                act(d);
            }
        });
        poll->start(10);
    }
    // Chooses, in the pop-up menu that is about to open, the item reached through `path`.
    static void ChooseInMenu(QStringList path) {
        WhenUp<QMenu>(
            [path](QMenu* menu) {
                QMenu* in = menu;
                for (const QString& caption : path) {
                    QAction* found = nullptr;
                    for (QAction* a : in->actions())
                        if (a->text() == caption) found = a;
                    ASSERT_NE(found, nullptr) << caption.toStdString();
                    if (found->menu()) {
                        in = found->menu();
                    } else {
                        found->trigger();
                    }
                }
                menu->close();
            },
            true);
    }
};

TEST_F(NameBytesTest, AMapNameLeftAsProposedOrEditedKeepsItsBytesOnDisk) {
    tp.dir.WriteFile("start/baseq2/maps/caf\xE9.bsp", "IBSP");
    Start();
    auto* box = Find<QComboBox>(Main(), "cboMapName");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    ASSERT_EQ(launcher->frmMain.cboMapName.Text(), "caf\xE9");
    EXPECT_EQ(box->currentText(), kCafe);

    // F2, then Enter on the name as proposed: nothing is renamed.
    QString proposed;
    WhenUp<QInputDialog>([&](QInputDialog* d) {
        proposed = d->textValue();
        QTest::keyClick(d, Qt::Key_Return);
    });
    QTest::keyClick(box, Qt::Key_F2);
    EXPECT_EQ(proposed, kCafe);
    EXPECT_EQ(Names(tp.dir / "start/baseq2/maps"), std::vector<std::string>{"caf\xE9.bsp"});

    // A "2" typed at the end renames it to its own bytes and the "2".
    WhenUp<QInputDialog>([&](QInputDialog* d) {
        auto* edit = d->findChild<QLineEdit*>();
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClicks(edit, "2");
        QTest::keyClick(d, Qt::Key_Return);
    });
    QTest::keyClick(box, Qt::Key_F2);
    EXPECT_EQ(Names(tp.dir / "start/baseq2/maps"), std::vector<std::string>{"caf\xE9"
                                                                            "2.bsp"});
    EXPECT_EQ(tp.dir.ReadFile("start/baseq2/maps/caf\xE9"
                              "2.bsp"),
              "IBSP");
    EXPECT_EQ(launcher->frmMain.cboMapName.Text(), "caf\xE9"
                                                   "2");
}

TEST_F(NameBytesTest, TypingInABoxKeepsTheBytesOfWhatIsNotTyped) {
    tp.dir.WriteFile("start/baseq2/maps/caf\xE9.bsp", "IBSP");
    Start();
    auto* box = Find<QComboBox>(Main(), "cboMapName");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box->lineEdit(), Qt::Key_End);
    QTest::keyClicks(box->lineEdit(), "x");
    EXPECT_EQ(launcher->frmMain.cboMapName.Text(), "caf\xE9x");
    QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(launcher->frmMain.cboMapName.Text(), "caf\xE9");
    QTest::keyClick(box->lineEdit(), Qt::Key_Home);
    QTest::keyClicks(box->lineEdit(), "a");
    EXPECT_EQ(launcher->frmMain.cboMapName.Text(), "acaf\xE9");
    // The start of the name typed stays what was typed: the box does not finish it.
    box->lineEdit()->clear();
    QTest::keyClicks(box->lineEdit(), "ca");
    QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
    EXPECT_EQ(box->currentText(), "ca");
    EXPECT_EQ(launcher->frmMain.cboMapName.Text(), "ca");
}

// Menus and lists carry the names themselves, not their shown texts.
TEST_F(NameBytesTest, AConfigADocumentAndAModFolderOpenUnderTheirOwnBytes) {
    tp.dir.WriteFile("start/baseq2/user.cfg", "");
    tp.dir.WriteFile("start/baseq2/caf\xE9.cfg", "");
    tp.dir.WriteFile("start/baseq2/readme.txt", "");
    tp.dir.WriteFile("start/baseq2/caf\xE9.txt", "");
    tp.dir.WriteFile("start/caf\xE9/gamex86.so", "");
    Start();
    QWidget* edit = windows->main().WidgetFor("cmdEditConf");
    ChooseInMenu({"BaseQ2", kCafe + ".cfg"});
    QTest::mouseClick(edit, Qt::RightButton, {}, edit->rect().center());
    EXPECT_EQ(Opened(), tp.dir / "start/baseq2/caf\xE9.cfg");

    WhenUp<QWidget>([this](QWidget* window) {
        auto* list = Find<QListWidget>(window, "lstTextFiles");
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->text(), kCafe + ".txt");
        list->setCurrentRow(0);
        QTest::keyClick(list, Qt::Key_Return);
        QTest::keyClick(list, Qt::Key_Escape);
    });
    dispatch.Run([this] { launcher->documents.ShowTextFile(); });
    EXPECT_EQ(Opened(), tp.dir / "start/baseq2/caf\xE9.txt");

    auto* mods = Find<QComboBox>(Main(), "cboPatchName");
    int row = mods->findText(kCafe);
    ASSERT_GE(row, 0);
    mods->setFocus();
    mods->setCurrentIndex(row);
    emit mods->activated(row);
    ASSERT_EQ(launcher->frmMain.cboPatchName.Text(), "caf\xE9");
    ChooseInMenu({"Open '" + kCafe + "' Directory"});
    QTest::mouseClick(Main(), Qt::RightButton, {}, QPoint(3, 3));
    EXPECT_EQ(Opened(), tp.dir / "start/caf\xE9");
}

} // namespace
} // namespace vel
