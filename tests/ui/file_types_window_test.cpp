/*
 * Checks the file types window: its captions and starting ticks, that OK registers verbs for the
 * extensions left ticked, and that Escape or Close registers nothing. The fixture builds the
 * window under an owner widget with its own icon and registers it for the launcher's form. Each
 * test drives the window from a timer while ShowFileTypes runs the modal loop. What was registered
 * is then read from the test platform's file-type recorder.
 */
#include "dialog_host_fixture.h"
#include "ui/file_types_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace vel {
namespace {

struct FileTypesWindowTest : test::QtLauncherTest {
    // An owner with a recognisable icon, so a test can check that the window shows the owner's
    // icon.
    std::unique_ptr<QWidget> owner = std::make_unique<QWidget>();
    std::unique_ptr<ui::FileTypesWindow> window;

    FileTypesWindowTest() {
        launcher = std::make_unique<Launcher>(platform, "");
        QPixmap icon(16, 16);
        icon.fill(Qt::darkRed);
        owner->setWindowIcon(QIcon(icon));
        window = std::make_unique<ui::FileTypesWindow>(launcher->fileAssociations.frmFileTypes,
                                                       dispatch, owner.get());
        host.Register(launcher->fileAssociations.frmFileTypes, window.get());
    }
    QCheckBox* Box(const char* name) { return Find<QCheckBox>(window.get(), name); }
};

TEST_F(FileTypesWindowTest, ShowsItsCaptionsAndRegistersWhatIsLeftTicked) {
    QTimer::singleShot(50, [&] {
        EXPECT_EQ(window->windowTitle(), "Velmora File Types");
        EXPECT_EQ(Find<QGroupBox>(window.get(), "fraFiles")->title(),
                  "Files to associate with Velmora");
        EXPECT_EQ(Find<QGroupBox>(window.get(), "fraExplorer")->title(),
                  "When running maps etc. from explorer");
        // The Explorer group sits inside the Files group, not beside it.
        EXPECT_EQ(Find<QGroupBox>(window.get(), "fraExplorer")->parentWidget()->objectName(),
                  "fraFiles");
        EXPECT_EQ(Box("chkCin")->text(), "Quake2 Cinematic  (.cin)");
        EXPECT_EQ(Box("chkNoMOD")->toolTip(),
                  "Sets the mod to nothing when running maps, demos or cins from explorer.");
        for (const char* name : {"chkMaps", "chkDemo", "chkCin", "chkDelete", "chkNoMOD"})
            EXPECT_TRUE(Box(name)->isChecked()) << name;
        // Unticking Demo and Delete leaves Maps and Cin, so only .bsp and .cin are registered,
        // each with an open verb and a Velmora verb in that order; with No MOD still ticked, the
        // open command ends in an empty mod.
        QTest::mouseClick(Box("chkDemo"), Qt::LeftButton);
        QTest::mouseClick(Box("chkDelete"), Qt::LeftButton);
        auto* ok = Find<QPushButton>(window.get(), "cmdAssociate");
        EXPECT_EQ(ok->text(), "OK");
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    dispatch.Run([&] { launcher->ShowFileTypes(); });
    EXPECT_FALSE(window->isVisible());
    std::vector<std::string> lines;
    // Each verb is flattened to "extension verb: command" so the whole list compares in one check.
    for (const FileTypeVerb& v : tp.fileTypes.registered)
        lines.push_back(v.extension + " " + v.verb + ": " + v.command);
    const std::string exe = "/opt/velmora/velmora";
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  ".bsp open: " + exe + " /map:\"%1\" /go:now /end /dontsave /nomap /mod:\"\"",
                  ".bsp Velmora: " + exe + " /map:\"%1\"",
                  ".cin open: " + exe + " /map:\"%1\" /go:now /end /dontsave /nomap /mod:\"\"",
                  ".cin Velmora: " + exe + " /map:\"%1\""}));
}

TEST_F(FileTypesWindowTest, EscapeCancelsWithoutRegisteringAndTheBoxesComeBackTicked) {
    QTimer::singleShot(50, [&] {
        QTest::mouseClick(Box("chkMaps"), Qt::LeftButton);
        QTest::keyClick(window.get(), Qt::Key_Escape);
    });
    dispatch.Run([&] { launcher->ShowFileTypes(); });
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(tp.fileTypes.registered.empty());
    // The window is shown again; the boxes must be ticked again although Maps was unticked before
    // the Escape.
    QTimer::singleShot(50, [&] {
        EXPECT_TRUE(Box("chkMaps")->isChecked());
        // Equal cache keys mean the window shows the same icon as its owner.
        EXPECT_EQ(window->windowIcon().cacheKey(), owner->windowIcon().cacheKey());
        QTest::mouseClick(Find<QPushButton>(window.get(), "cmdClose"), Qt::LeftButton);
    });
    dispatch.Run([&] { launcher->ShowFileTypes(); });
    // Close, like Escape, registers nothing.
    EXPECT_TRUE(tp.fileTypes.registered.empty());
}

} // namespace
} // namespace vel
