#include "support/test_platform.h"
#include "ui/dialog_host.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>

namespace vel {
namespace {

// The player's config folder holds the launcher's store and nothing else: Qt's file dialogs
// would otherwise leave their history there in a file of their own.
TEST(FileDialogs, LeaveNoFileOfTheirOwnInTheConfigFolder) {
    test::TempDir dir;
    dir.MakeDir("config");
    QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(dir / "config"));
    int dialogs = 0;
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            ++dialogs;
            d->reject();
        }
    });
    cancel.start(10);
    {
        ui::Dispatcher dispatch;
        ui::DialogHost host(dispatch);
        EXPECT_EQ(host.BrowseForFolder("Select Quake2 Directory"), "");
        EXPECT_EQ(
            host.OpenFileDialog("Load Velmora Profile", {{"Velmora Profile", "*.vel"}}, dir.path()),
            "");
        EXPECT_EQ(
            host.SaveFileDialog("Save Velmora Profile", {{"Velmora Profile", "*.vel"}}, dir.path()),
            "");
    }
    qputenv("XDG_CONFIG_HOME", oldConfig);
    EXPECT_EQ(dialogs, 3);
    EXPECT_TRUE(std::filesystem::is_empty(dir / "config"));
    EXPECT_FALSE(std::filesystem::exists(dir / "QtProject.conf"));
}

} // namespace
} // namespace vel
