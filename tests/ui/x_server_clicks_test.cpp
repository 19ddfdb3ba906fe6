// Clicks that come through a real X server, as a quick click or a touchpad's tap does: the press
// and the release reach the launcher together. Offscreen hands each event over on its own, so
// these run only on X (ctest starts them under Xvfb).

#include "dialog_host_fixture.h"
#include "ui/launcher_windows.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

namespace vel {
namespace {

struct OnAnXServer : test::QtLauncherTest {
    std::unique_ptr<ui::LauncherWindows> windows;
    QStringList told;

    void SetUp() override {
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "needs an X server (the ctest entry runs it under Xvfb)";
        if (QStandardPaths::findExecutable("xdotool").isEmpty()) GTEST_SKIP() << "no xdotool";
        tp.dir.WriteFile("start/baseq2/maps/q2dm1.bsp", "IBSP");
        tp.settings.Set("Settings", "FirstRun", "0");
        tp.settings.Set("Settings", "MapName", "q2dm1");
        tp.settings.Set("Settings", "CloseOnRun", " 0");
        launcher = std::make_unique<Launcher>(platform, "");
        windows = std::make_unique<ui::LauncherWindows>(*launcher, dispatch, host);
        ASSERT_TRUE(dispatch.Run([&] { launcher->startup.Form_Load(); }));
        ui::MainWindow& window = windows->main();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Types over a box's text, then clicks a control with the X server's mouse. The launcher is not
    // looking while the click is made, so both halves of it wait for it at once.
    void TypeThenClick(const char* box, const char* text, const char* target) {
        ui::MainWindow& window = windows->main();
        auto* edit = Find<QLineEdit>(&window, box);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QWidget* w = Find<QWidget>(&window, target);
        QPoint at = w->mapToGlobal(w->rect().center());
        ASSERT_EQ(QProcess::execute("xdotool", {"mousemove", "--sync", QString::number(at.x()),
                                                QString::number(at.y()), "click", "1"}),
                  0);
    }

    // Lets the launcher handle what is waiting, answering any message box, until `done`.
    bool Settles(const std::function<bool()>& done) {
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, &answer, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                told << box->windowTitle() + ": " + box->text();
                box->done(QMessageBox::Ok);
            }
        });
        answer.start(30);
        for (int i = 0; i < 100 && !done(); ++i)
            QTest::qWait(30);
        return done();
    }
};

// The extra flag value's box lets pending events run as it is left: the click that left it
// still ticks the box it was on, and still presses Host Game.
TEST_F(OnAnXServer, AClickThatLeavesTheExtraFlagBoxReachesItsControl) {
    FrmMain& frm = launcher->frmMain;
    dispatch.Run([&] {
        frm.chkExtraDMFlag.SetValue(1);
        frm.chkExtraDMFlag.Click();
    });
    const int before = frm.chkDMFlag[0].Value();
    TypeThenClick("txtExtraDMFlag", "4", "chkDMFlag(0)");
    EXPECT_TRUE(Settles([&] { return frm.chkDMFlag[0].Value() != before; }));
    EXPECT_EQ(Find<QCheckBox>(&windows->main(), "chkDMFlag(0)")->isChecked(), before == 0);

    TypeThenClick("txtExtraDMFlag", "8", "cmdRun_Quake");
    EXPECT_TRUE(Settles([&] { return !tp.shell.started.empty(); }));
    EXPECT_EQ(tp.shell.started.size(), 1u);
    EXPECT_EQ(frm.txtExtraDMFlag.Text(), "8");
    EXPECT_EQ(told, QStringList{});
}

} // namespace
} // namespace vel
