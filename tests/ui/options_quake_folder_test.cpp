// The Quake 2 folder in the real options window: shown, chosen with the real folder picker,
// stored in the real settings file.

#include "platform/posix/settings_file.h"
#include "support/test_platform.h"
#include "ui/dialog_host.h"
#include "ui/launcher_windows.h"
#include "wiring/launcher.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace vel {
namespace {

// Acts on the next modal window of that kind and title once it is up.
template <class W> void WhenUp(const QString& title, std::function<void(W*)> act) {
    // The picker and the message box each run their own modal loop, so the caller blocks; a
    // parentless timer polling every 10 ms is what runs inside that loop and finds the window.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, title, act] {
        auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
        // Ticks with no modal window, or with another one active, pass; while the picker is
        // queued, that other one is the options window itself.
        if (!w || w->windowTitle() != title) return;
        // Stopping before act matters: act may open a further modal loop, and a running timer
        // would fire inside it and act a second time.
        poll->stop();
        poll->deleteLater();
        act(w);
    });
    poll->start(10);
}

struct OptionsQuakeFolderTest : ::testing::Test {
    test::TestPlatform tp;
    std::string settingsPath = tp.dir / "config/velmora/settings";
    // The comma expression writes the file before SettingsFile reads it, so settingsPath must be
    // declared above; the file starts with FirstRun=0 and no Quake2 Dir line.
    SettingsFile settings{(tp.dir.WriteFile("config/velmora/settings",
                                            "[Velmora - Marrow Edition\\Settings]\nFirstRun=0\n"),
                           settingsPath)};
    ui::Dispatcher dispatch;
    ui::DialogHost host{dispatch};
    Platform platform{host,     tp.files, settings,      tp.shell,
                      tp.clock, tp.log,   tp.dir.path(), tp.fileTypes};
    std::unique_ptr<Launcher> launcher;
    std::unique_ptr<ui::LauncherWindows> windows;

    OptionsQuakeFolderTest() {
        // The launcher opens with start as its folder; other holds a different map, and empty has
        // no baseq2, so choosing it is refused.
        tp.dir.WriteFile("start/baseq2/maps/base.bsp", "IBSP");
        tp.dir.WriteFile("other/baseq2/maps/other.bsp", "IBSP");
        tp.dir.MakeDir("empty");
        launcher = std::make_unique<Launcher>(platform, "");
        windows = std::make_unique<ui::LauncherWindows>(*launcher, dispatch, host);
        dispatch.Run([this] { launcher->startup.Form_Load(); });
    }
    // Picks the folder in the folder picker that the Browse button opens.
    void Pick(const std::string& folder) {
        // Only queues the watcher, so it must come before the click that opens the picker: that
        // click returns only once the picker has closed.
        WhenUp<QFileDialog>("Select Quake2 Directory", [folder](QFileDialog* d) {
            d->setDirectory(QString::fromStdString(folder));
            static_cast<QDialog*>(d)->accept();
        });
    }
};

TEST_F(OptionsQuakeFolderTest, TheFolderIsShownAndBrowseChangesItOrSaysWhyNot) {
    QString before, after, kept, told;
    WhenUp<QWidget>("Velmora Options", [&](QWidget* options) {
        auto* path = options->findChild<QLineEdit*>("lblQuakeFolder");
        auto* browse = options->findChild<QPushButton*>("cmdBrowseQuakeFolder");
        ASSERT_TRUE(path && browse);
        before = path->text();
        Pick(tp.dir / "other");
        QTest::mouseClick(browse, Qt::LeftButton);
        after = path->text();

        Pick(tp.dir / "empty");
        // Each watcher matches only its own title, so this one waits until the message about the
        // refused folder is up.
        WhenUp<QMessageBox>("Quake2 Not In Specifided Directory", [&](QMessageBox* box) {
            told = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        QTest::mouseClick(browse, Qt::LeftButton);
        kept = path->text();
        QTest::mouseClick(options->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    // Blocks until cmdOK closes the options window, so the values caught inside are set before the
    // checks below.
    dispatch.Run([this] { launcher->rmbMenu.mnuRMBOptions.Click(); });

    EXPECT_EQ(before.toStdString(), tp.files.ShownPath(tp.dir / "start"));
    EXPECT_EQ(after.toStdString(), tp.files.ShownPath(tp.dir / "other"));
    EXPECT_EQ(told.toStdString(), "Quake2 was not found in the directory chosen.\n"
                                  "The directory chosen is:\n" +
                                      tp.dir / "empty");
    EXPECT_EQ(kept, after);
    // Only the accepted folder is stored, and the file gains its heading line.
    EXPECT_EQ(tp.dir.ReadFile("config/velmora/settings"),
              "; Velmora settings\n[Velmora - Marrow Edition\\Settings]\nFirstRun=0\nQuake2 Dir=" +
                  tp.dir / "other" + "\n");
    auto* maps = windows->main().findChild<QComboBox*>("cboMapName");
    ASSERT_EQ(maps->count(), 1);
    EXPECT_EQ(maps->itemText(0), "other");
}

} // namespace
} // namespace vel
