// Server status on screen, over real UDP on 127.0.0.1: servers played by sockets of the test on
// ports 27937 (the address book) and 27938 (the host name box).

#include "dialog_host_fixture.h"
#include "platform/posix/udp_status_network.h"
#include "support/loopback_servers.h"
#include "ui/address_book_windows.h"
#include "ui/main_window.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace vel {
namespace {

// Lets the loop run until `done`, for at most five seconds; whether it came.
bool Within5s(const std::function<bool()>& done) {
    for (int i = 0; i < 250 && !done(); ++i)
        QTest::qWait(20);
    return done();
}

struct ServerStatusWindowTest : test::QtLauncherTest {
    std::unique_ptr<UdpStatusNetwork> net = std::make_unique<UdpStatusNetwork>();
    std::unique_ptr<ui::AddressBookWindow> book;

    ServerStatusWindowTest() {
        tp.dir.WriteFile("start/BrkAddress.brk",
                         " 2 \r\nArena\r\n127.0.0.1:27937\r\nNowhere\r\n\r\n");
        launcher = std::make_unique<Launcher>(platform, "");
        launcher->globals.DebugMode = true;
        launcher->addressBookFile.LoadAddressBook();
        launcher->addressBookEditor.status.Connect(*net);
        book = std::make_unique<ui::AddressBookWindow>(launcher->addressBookEditor.frmAddressBook,
                                                       dispatch);
        host.Register(launcher->addressBookEditor.frmAddressBook, book.get());
    }
    // The launcher's status client holds the network: it goes first, as in the program.
    ~ServerStatusWindowTest() override {
        host.Unregister(launcher->addressBookEditor.frmAddressBook);
        book.reset();
        launcher.reset();
    }
    // Whether text is drawn in the right quarter of a row, where the status stands.
    static bool DrawnAtRight(QListWidget* list, int row) {
        QImage shot = list->viewport()->grab().toImage();
        QRect r = list->visualItemRect(list->item(row));
        // Text is dark on the light rows of an unselected list; frames and fills are light.
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.right() - r.width() / 4; x < r.right(); ++x)
                if (qGray(shot.pixel(x, y)) < 128) return true;
        return false;
    }
};

TEST_F(ServerStatusWindowTest, TheAnswerStandsBesideTheAliasAndRefreshIsOnTheKeyboard) {
    test::LoopbackServers servers(
        {{27937, test::kOob + "print\n\\hostname\\status box\\mapname\\testdm\\gamename\\baseq2"
                              "\\maxclients\\8\n4 25 \"Lefty\"\n"}});
    ASSERT_EQ(servers.FailedPort(), 0) << "port 27937 is taken";
    FrmAddressBook& f = launcher->addressBookEditor.frmAddressBook;
    QTimer::singleShot(50, [&] {
        auto* list = Find<QListWidget>(book.get(), "lstName");
        if (!Within5s(
                [&] { return f.lstStatus.ListCount() == 2 && f.lstStatus.List(0) != "..."; })) {
            ADD_FAILURE() << "no answer shown";
            Find<QPushButton>(book.get(), "cmdClose")->click();
            return;
        }
        EXPECT_EQ(f.lstStatus.List(0).substr(f.lstStatus.List(0).find(' ')), " ms  1/8");
        EXPECT_EQ(f.lstStatus.List(1), "");
        EXPECT_EQ(list->item(0)->text(), "Arena"); // the alias stays the row's own text
        EXPECT_TRUE(DrawnAtRight(list, 0));
        EXPECT_FALSE(DrawnAtRight(list, 1));

        QRect r = list->visualItemRect(list->item(0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        auto* details = Find<QLabel>(book.get(), "lblStatus");
        EXPECT_TRUE(details->text().startsWith("Host name: status box\nMap: testdm\nGame: "
                                               "baseq2\nPlayers: 1/8\nPing: "));
        EXPECT_TRUE(details->text().endsWith(" ms\n  Lefty: 4 frags, 25 ms"));
        EXPECT_TRUE(details->isVisible());

        auto* refresh = Find<QPushButton>(book.get(), "cmdRefresh");
        EXPECT_EQ(refresh->text(), "Re&fresh");
        EXPECT_NE(refresh->focusPolicy() & Qt::TabFocus, 0);
        // Its access key Alt+F is pressed on Xvfb in the end-to-end test; here the space bar.
        refresh->setFocus(Qt::TabFocusReason);
        QTest::keyClick(refresh, Qt::Key_Space);
        EXPECT_EQ(f.lstStatus.List(0), "...");
        EXPECT_TRUE(Within5s([&] { return servers.Queries(27937) == 2; }));
        EXPECT_TRUE(Within5s([&] { return f.lstStatus.List(0) != "..."; }));
        Find<QPushButton>(book.get(), "cmdClose")->click();
    });
    dispatch.Run([&] { launcher->addressBookEditor.GoAddressBook(); });
    EXPECT_FALSE(book->isVisible());
    int logged = 0;
    for (const auto& l : tp.log.lines)
        if (l.rfind("\tstatus of 127.0.0.1:27937: status box, testdm, 1/8, ", 0) == 0) ++logged;
    EXPECT_EQ(logged, 2);
}

TEST(HostNameStatusTest, TypingAnAddressWhileJoiningShowsItsAnswerInTheTooltip) {
    test::LoopbackServers servers(
        {{27938, test::kOob + "print\n\\hostname\\status box\\mapname\\testdm\\maxclients\\8\n"}});
    ASSERT_EQ(servers.FailedPort(), 0) << "port 27938 is taken";
    test::TestPlatform tp;
    UdpStatusNetwork net;
    Launcher launcher{tp.platform, ""};
    launcher.addressBookEditor.status.Connect(net);
    FrmMain& frm = launcher.frmMain;
    ui::Dispatcher dispatch;
    ui::MainWindow window{launcher, dispatch};
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    frm.chkMPOptions.SetValue(1);
    frm.chkMPOptions.Click();
    frm.optHost[1].SetValue(true);
    frm.optHost[1].Click();
    auto* box = qobject_cast<QComboBox*>(window.WidgetFor("cboHostName"));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isEnabled());
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    EXPECT_EQ(frm.ActiveControl(), &frm.cboHostName);
    QTest::keyClicks(box, "127.0.0.1:27938");
    EXPECT_EQ(frm.cboHostName.Text(), "127.0.0.1:27938");
    EXPECT_EQ(servers.Queries(27938), 0); // not while typing
    EXPECT_TRUE(Within5s([&] { return box->toolTip().startsWith("status box, testdm, 0/8, "); }))
        << box->toolTip().toStdString();
    EXPECT_TRUE(box->toolTip().endsWith(" ms"));
    EXPECT_EQ(servers.Queries(27938), 1);
}

} // namespace
} // namespace vel
