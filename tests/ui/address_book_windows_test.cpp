/*
 * Drives the address book and its two alias windows through real Qt mouse and key events on the
 * dialog host. The fixture writes a two-entry address file, loads it into the launcher and
 * registers one Qt window per address-book form, so GoAddressBook shows these windows. Each test
 * queues its input on a single-shot timer and then enters dispatch.Run, which stays in the modal
 * loop until the book closes. Nested timers reach windows opened from inside the book. Once Run
 * returns, the test reads back what the windows wrote into the launcher.
 */
#include "dialog_host_fixture.h"
#include "ui/address_book_windows.h"
#include "ui/edit_user_window.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace vel {
namespace {

// Holds the Qt windows for the book, New and Edit Alias forms; unique_ptrs let them be built after
// the launcher whose forms they take.
struct AddressBookWindowsTest : test::QtLauncherTest {
    std::unique_ptr<ui::AddressBookWindow> book;
    std::unique_ptr<ui::AliasEntryWindow> newAlias;
    std::unique_ptr<ui::AliasEntryWindow> editAlias;

    AddressBookWindowsTest() {
        // The padded count comes first, then name and address lines in pairs, so list item 0 is
        // LAN Box and item 1 is Friday with the second address.
        tp.dir.WriteFile("start/BrkAddress.brk",
                         " 2 \r\nLAN Box\r\n192.168.1.20\r\nFriday\r\nfrag.example.org\r\n");
        // The launcher is made only after the file is written, so LoadAddressBook finds it in the
        // start folder.
        launcher = std::make_unique<Launcher>(platform, "");
        launcher->addressBookFile.LoadAddressBook();
        auto& w = launcher->addressBookEditor;
        book = std::make_unique<ui::AddressBookWindow>(w.frmAddressBook, dispatch);
        // Registering ties each form to the Qt window the host shows for it; the New and Edit
        // forms need their own windows, or the nested tests would find none visible.
        host.Register(w.frmAddressBook, book.get());
        newAlias = std::make_unique<ui::AliasEntryWindow>(w.frmNew, dispatch);
        host.Register(w.frmNew, newAlias.get());
        editAlias = std::make_unique<ui::AliasEntryWindow>(w.frmEditAlias, dispatch);
        host.Register(w.frmEditAlias, editAlias.get());
    }
};

TEST_F(AddressBookWindowsTest, ADoubleClickedAliasBecomesTheHostToJoin) {
    // Fires 50 ms on, once Run below has the book up; the reference captures hold because Run
    // returns only after the book has closed.
    QTimer::singleShot(50, [&] {
        auto* list = Find<QListWidget>(book.get(), "lstName");
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(book->windowTitle(), "Velmora Address Book");
        QRect r = list->visualItemRect(list->item(1));
        // A single click selects Friday, fills the address box and enables Remove without closing
        // the book.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        EXPECT_EQ(Find<QLineEdit>(book.get(), "txtAddress")->text(), "frag.example.org");
        EXPECT_TRUE(Find<QPushButton>(book.get(), "cmdRemove")->isEnabled());
        // The double click takes the alias and closes the book, which is what lets Run return.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
    });
    dispatch.Run([&] { launcher->addressBookEditor.GoAddressBook(); });
    EXPECT_FALSE(book->isVisible());
    // The main window gets the alias, not the address, and the second host option is set.
    EXPECT_EQ(launcher->frmMain.cboHostName.Text(), "Friday");
    EXPECT_TRUE(launcher->frmMain.optHost[1].Value());
}

TEST_F(AddressBookWindowsTest, TheListGainingTheFocusChoosesNoEntry) {
    QTimer::singleShot(50, [&] {
        auto* list = Find<QListWidget>(book.get(), "lstName");
        // Focus arrives by Tab, as a keyboard user would give it, yet the list form must still
        // report index -1 and nothing selected.
        list->setFocus(Qt::TabFocusReason);
        // Lets the focus-in events be delivered before anything is checked.
        QTest::qWait(20);
        EXPECT_TRUE(list->hasFocus());
        EXPECT_EQ(launcher->addressBookEditor.frmAddressBook.lstName.ListIndex(), -1);
        EXPECT_TRUE(list->selectedItems().isEmpty());
        EXPECT_FALSE(Find<QPushButton>(book.get(), "cmdRemove")->isEnabled());
        EXPECT_FALSE(Find<QPushButton>(book.get(), "cmdEdit")->isEnabled());
        // The keyboard still chooses: Down selects an entry.
        QTest::keyClick(list, Qt::Key_Down);
        // Only "some entry" is required, so the row Down lands on from no current item is left
        // open.
        EXPECT_GE(launcher->addressBookEditor.frmAddressBook.lstName.ListIndex(), 0);
        EXPECT_TRUE(Find<QPushButton>(book.get(), "cmdRemove")->isEnabled());
        // Escape closes the book so Run can return.
        QTest::keyClick(book.get(), Qt::Key_Escape);
    });
    dispatch.Run([&] { launcher->addressBookEditor.GoAddressBook(); });
    EXPECT_FALSE(book->isVisible());
}

TEST_F(AddressBookWindowsTest, EditAliasOpensWithTheFocusInTheAddress) {
    QTimer::singleShot(50, [&] {
        // Armed before the Edit click, because that click shows the edit window modally; this
        // inner lambda runs inside that window's loop.
        QTimer::singleShot(50, [&] {
            EXPECT_TRUE(editAlias->isVisible());
            EXPECT_EQ(Find<QLineEdit>(editAlias.get(), "txtNewName")->text(), "Friday");
            EXPECT_TRUE(Find<QLineEdit>(editAlias.get(), "txtNewAddress")->hasFocus());
            // hasFocus also needs the window to be active, while focusWidget is the window's own
            // record; both must name the address box.
            EXPECT_EQ(editAlias->focusWidget()->objectName(), "txtNewAddress");
            QTest::keyClick(editAlias.get(), Qt::Key_Escape);
            // Closing the edit window first unwinds its loop, then Escape ends the book's.
            QTest::keyClick(book.get(), Qt::Key_Escape);
        });
        auto* list = Find<QListWidget>(book.get(), "lstName");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(1)).center());
        QTest::mouseClick(Find<QPushButton>(book.get(), "cmdEdit"), Qt::LeftButton);
    });
    dispatch.Run([&] { launcher->addressBookEditor.GoAddressBook(); });
}

TEST_F(AddressBookWindowsTest, EnterWalksThroughTheNewAliasWindow) {
    QTimer::singleShot(50, [&] {
        QTimer::singleShot(50, [&] {
            auto* name = Find<QLineEdit>(newAlias.get(), "txtNewName");
            name->setFocus();
            // keyClicks types the word as text, not the Home key.
            QTest::keyClicks(name, "Home");
            // Return in the name box moves the focus on to the address instead of accepting.
            QTest::keyClick(name, Qt::Key_Return);
            auto* address = Find<QLineEdit>(newAlias.get(), "txtNewAddress");
            EXPECT_TRUE(address->hasFocus());
            QTest::keyClicks(address, "127.0.0.1");
            QTest::keyClick(address, Qt::Key_Return);
            auto* ok = Find<QPushButton>(newAlias.get(), "cmdOK");
            EXPECT_TRUE(ok->hasFocus());
            EXPECT_TRUE(newAlias->isVisible()); // Enter moved the focus, it did not press OK
            // Return on the focused OK accepts, adding the entry before the book is closed.
            QTest::keyClick(ok, Qt::Key_Return);
        });
        QTest::mouseClick(Find<QPushButton>(book.get(), "cmdAdd"), Qt::LeftButton);
        QTest::keyClick(book.get(), Qt::Key_Escape);
    });
    dispatch.Run([&] { launcher->addressBookEditor.GoAddressBook(); });
    // The count goes from 2 to 3, with the new entry at index 2 after the loaded ones.
    EXPECT_EQ(launcher->addressBook.AddressCount, 3);
    EXPECT_EQ(launcher->addressBook.entries[2].Alias, "Home");
    EXPECT_EQ(launcher->addressBook.entries[2].Address, "127.0.0.1");
}

} // namespace
} // namespace vel

namespace vel {
namespace {

// In "Add New Alias" the name box shows the focus as the window opens, and Enter reaches OK.
TEST_F(AddressBookWindowsTest, EnterInAddNewAliasPressesOK) {
    QTimer::singleShot(50, [&] {
        QTimer::singleShot(50, [&] {
            ASSERT_TRUE(newAlias->isVisible());
            QWidget* name = Find<QLineEdit>(newAlias.get(), "txtNewName");
            // No setFocus is called here, unlike the previous test: the window must open with the
            // name box focused.
            EXPECT_EQ(QApplication::focusWidget(), name);
            // Qt sets this attribute on a window when the focus changes by keyboard, and styles
            // then draw the focus frame; here it must be set from the start.
            EXPECT_TRUE(newAlias->testAttribute(Qt::WA_KeyboardFocusChange));
            QTest::keyClicks(name, "Lan");
            // Tab goes to the next control, so the typing and keys that follow go to whatever now
            // has the focus.
            QTest::keyClick(name, Qt::Key_Tab);
            QTest::keyClicks(QApplication::focusWidget(), "10.0.0.7");
            // Enter walks on to OK, then presses it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), Find<QPushButton>(newAlias.get(), "cmdOK"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_FALSE(newAlias->isVisible());
            // If OK did not close the window, Escape closes it, so the book's loop can still end.
            if (newAlias->isVisible()) QTest::keyClick(newAlias.get(), Qt::Key_Escape);
            QTest::keyClick(book.get(), Qt::Key_Escape);
        });
        QTest::mouseClick(Find<QPushButton>(book.get(), "cmdAdd"), Qt::LeftButton);
    });
    dispatch.Run([&] { launcher->addressBookEditor.GoAddressBook(); });
    auto& names = launcher->addressBookEditor.frmAddressBook.lstName;
    // Only that the new alias is in the list is checked, not its position.
    EXPECT_NE(std::find(names.Items().begin(), names.Items().end(), "Lan"), names.Items().end());
}

} // namespace
} // namespace vel

namespace vel {
namespace {

// The separators between the buttons of the address book and of "Edit Custom Commands" are
// lines: nothing of a box or a hidden button shows.
TEST_F(AddressBookWindowsTest, TheSeparatorsBetweenTheButtonsAreLines) {
    // Built without registering or showing, since only its child widgets are inspected.
    ui::EditUserWindow commands(launcher->customCommands.frmEditUser, dispatch);
    const std::pair<QWidget*, const char*> separators[] = {
        {book.get(), "fraGap2(0)"}, {book.get(), "fraGap2(1)"}, {&commands, "fraLine"}};
    // Each pair is a window and the object name of one separator in it.
    for (auto [window, name] : separators) {
        QWidget* w = window->findChild<QWidget*>(name);
        ASSERT_NE(w, nullptr) << name;
        auto* line = qobject_cast<QFrame*>(w);
        ASSERT_NE(line, nullptr) << name;
        EXPECT_EQ(qobject_cast<QGroupBox*>(w), nullptr) << name;
        // HLine draws a single horizontal rule.
        EXPECT_EQ(line->frameShape(), QFrame::HLine) << name;
    }
}

} // namespace
} // namespace vel
