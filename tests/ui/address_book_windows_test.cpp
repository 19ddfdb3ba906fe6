#include "dialog_host_fixture.h"
#include "ui/address_book_windows.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace vel {
namespace {

struct AddressBookWindowsTest : test::QtLauncherTest {
    std::unique_ptr<ui::AddressBookWindow> book;
    std::unique_ptr<ui::AliasEntryWindow> newAlias;

    AddressBookWindowsTest() {
        tp.dir.WriteFile("start/BrkAddress.brk",
                         " 2 \r\nLAN Box\r\n192.168.1.20\r\nFriday\r\nfrag.example.org\r\n");
        launcher = std::make_unique<Launcher>(platform, "");
        launcher->addressBookFile.LoadAddressBook();
        auto& w = launcher->addressBookWindows;
        book = std::make_unique<ui::AddressBookWindow>(w.frmAddressBook, dispatch);
        host.Register(w.frmAddressBook, book.get());
        newAlias = std::make_unique<ui::AliasEntryWindow>(w.frmNew, dispatch);
        host.Register(w.frmNew, newAlias.get());
    }
};

TEST_F(AddressBookWindowsTest, ADoubleClickedAliasBecomesTheHostToJoin) {
    QTimer::singleShot(50, [&] {
        auto* list = Find<QListWidget>(book.get(), "lstName");
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(book->windowTitle(), "Velmora Address Book");
        QRect r = list->visualItemRect(list->item(1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        EXPECT_EQ(Find<QLineEdit>(book.get(), "txtAddress")->text(), "frag.example.org");
        EXPECT_TRUE(Find<QPushButton>(book.get(), "cmdRemove")->isEnabled());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
    });
    dispatch.Run([&] { launcher->addressBookWindows.GoAddressBook(); });
    EXPECT_FALSE(book->isVisible());
    EXPECT_EQ(launcher->frmMain.cboHostName.Text(), "Friday");
    EXPECT_TRUE(launcher->frmMain.optHost[1].Value());
}

TEST_F(AddressBookWindowsTest, EnterWalksThroughTheNewAliasWindow) {
    QTimer::singleShot(50, [&] {
        QTimer::singleShot(50, [&] {
            auto* name = Find<QLineEdit>(newAlias.get(), "txtNewName");
            name->setFocus();
            QTest::keyClicks(name, "Home");
            QTest::keyClick(name, Qt::Key_Return);
            auto* address = Find<QLineEdit>(newAlias.get(), "txtNewAddress");
            EXPECT_TRUE(address->hasFocus());
            QTest::keyClicks(address, "127.0.0.1");
            QTest::keyClick(address, Qt::Key_Return);
            auto* ok = Find<QPushButton>(newAlias.get(), "cmdOK");
            EXPECT_TRUE(ok->hasFocus());
            EXPECT_TRUE(newAlias->isVisible()); // Enter moved the focus, it did not press OK
            QTest::keyClick(ok, Qt::Key_Return);
        });
        QTest::mouseClick(Find<QPushButton>(book.get(), "cmdAdd"), Qt::LeftButton);
        QTest::keyClick(book.get(), Qt::Key_Escape);
    });
    dispatch.Run([&] { launcher->addressBookWindows.GoAddressBook(); });
    EXPECT_EQ(launcher->addressBook.AddressCount, 3);
    EXPECT_EQ(launcher->addressBook.entries[2].Alias, "Home");
    EXPECT_EQ(launcher->addressBook.entries[2].Address, "127.0.0.1");
}

} // namespace
} // namespace vel
