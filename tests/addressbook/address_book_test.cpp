/*
 * Tests the address book from end to end through the launcher fixture: reading and writing
 * BrkAddress.brk, the book window's add, edit, remove and double-click join, the checks on aliases
 * and addresses, and the cases where the file is left alone. Each test writes the file into the
 * start folder, loads it through AddressBookFile, and drives modal windows through
 * tp.dialogs.onShowForm, which runs while a window is shown, and ExpectMessage, which scripts each
 * message box and its answer. Throughout, the file is rewritten only when the book was read and
 * then changed, and a damaged file stays as it is until then.
 */
#include "support/launcher_fixture.h"

#include <sys/stat.h>

namespace vel {
namespace {

// Make builds a fresh launcher; tests that need other arguments, or a book reread from a new file,
// call it again.
struct AddressBookTest : test::LauncherTest {
    AddressBookTest() { Make(); }
    AddressBookFile& file() { return launcher->addressBookFile; }
    AddressBookEditor& windows() { return launcher->addressBookEditor; }
    AddressBook& book() { return launcher->addressBook; }
    void Write(const std::string& text) { tp.dir.WriteFile("start/BrkAddress.brk", text); }
    std::string File() const { return Read("BrkAddress.brk"); }
    // Reads only the first AddressCount slots, so cleared slots past the count never appear.
    std::vector<std::string> Aliases() {
        std::vector<std::string> a;
        for (int k = 0; k < book().AddressCount; ++k)
            a.push_back(book().entries[static_cast<size_t>(k)].Alias);
        return a;
    }
    // Runs `act` while the book window is open.
    void InBook(const std::function<void(FrmAddressBook&)>& act) {
        tp.dialogs.onShowForm = [&](Form& f) {
            if (auto* w = dynamic_cast<FrmAddressBook*>(&f)) act(*w);
        };
        windows().GoAddressBook();
        // Cleared so that a later window does not call act, a reference that may be gone by then.
        tp.dialogs.onShowForm = nullptr;
    }
    // The cast to a reference throws if any other window is shown, so this suits only an add that
    // opens the alias entry window and accepts.
    void AddEntry(const std::string& alias, const std::string& address) {
        tp.dialogs.onShowForm = [&](Form& f) {
            auto& w = dynamic_cast<FrmAliasEntry&>(f);
            w.txtNewName.SetText(alias);
            w.txtNewAddress.SetText(address);
            w.cmdOK.Click();
        };
        windows().cmdAdd_Click();
    }
};

// Three entries: a count line padded with spaces, then alias and address lines in pairs, each
// ended by CR LF.
const std::string kThree =
    " 3 \r\nLAN Box\r\n192.168.1.20\r\nFriday\r\nfrag.example.org:27910\r\nOld\r\n10.0.0.9\r\n";

TEST_F(AddressBookTest, TheFileRoundTripsAndRemovalKeepsOrder) {
    Write(kThree);
    file().LoadAddressBook();
    EXPECT_EQ(Aliases(), (std::vector<std::string>{"LAN Box", "Friday", "Old"}));
    file().SaveAddressBook();
    // An unchanged book saves back byte for byte, the spaced count line included.
    EXPECT_EQ(File(), kThree);
    tp.dialogs.ExpectMessage("Are you sure you want to remove\r\nLAN Box from your address book?",
                             "Remove LAN Box?", MsgButtons::YesNo, MsgIcon::Question,
                             MsgAnswer::Yes);
    InBook([&](FrmAddressBook& w) {
        // Remove and Edit are off until an entry is selected, and Remove goes off again after
        // removing.
        EXPECT_FALSE(w.cmdRemove.Enabled());
        w.lstName.SetListIndex(0);
        EXPECT_EQ(w.txtAddress.Text(), "192.168.1.20");
        EXPECT_TRUE(w.cmdEdit.Enabled());
        w.cmdRemove.Click();
        EXPECT_EQ(w.lstName.Items(), (std::vector<std::string>{"Friday", "Old"}));
        EXPECT_FALSE(w.cmdRemove.Enabled());
        EXPECT_EQ(w.txtAddress.Text(), "");
        w.cmdClose.Click();
    });
    file().SaveAddressBook();
    EXPECT_EQ(File(), " 2 \r\nFriday\r\nfrag.example.org:27910\r\nOld\r\n10.0.0.9\r\n");
    // The entries after the removed one move up one slot, and the freed last slot is cleared.
    EXPECT_EQ(book().entries[2].Alias, "");
}

TEST_F(AddressBookTest, AddingChecksItsFieldsAndStopsAt127) {
    file().LoadAddressBook();
    tp.dialogs.ExpectMessage("You must enter an alias for this address!", "No Alias!",
                             MsgButtons::OK, MsgIcon::Critical, MsgAnswer::OK);
    tp.dialogs.ExpectMessage("You must enter an address!", "No Address!", MsgButtons::OK,
                             MsgIcon::Critical, MsgAnswer::OK);
    // The first OK, with both fields empty, complains about the alias and focuses it; the second,
    // with only the address missing, complains about that and keeps the window open; the third
    // accepts.
    tp.dialogs.onShowForm = [](Form& f) {
        auto& w = dynamic_cast<FrmAliasEntry&>(f);
        w.cmdOK.Click();
        EXPECT_EQ(w.ActiveControl(), &w.txtNewName);
        w.txtNewName.SetText("Home");
        w.cmdOK.Click();
        EXPECT_EQ(w.ActiveControl(), &w.txtNewAddress);
        EXPECT_TRUE(w.Visible());
        w.txtNewAddress.SetText("127.0.0.1");
        w.cmdOK.Click();
    };
    windows().cmdAdd_Click();
    EXPECT_EQ(Aliases(), std::vector<std::string>{"Home"});
    // Adds entries 1 to 126, giving 127 with Home; the next add is refused with the maximum
    // message.
    for (int i = 1; i < 127; ++i)
        AddEntry("s" + std::to_string(i), "10.0.0." + std::to_string(i));
    EXPECT_EQ(book().AddressCount, 127);
    tp.dialogs.ExpectMessage("Sorry, maximum number of etries (127) reached",
                             "Maximum entries reached.", MsgButtons::OK, MsgIcon::Information,
                             MsgAnswer::OK);
    windows().cmdAdd_Click();
    EXPECT_EQ(book().AddressCount, 127);
    // The refused add leaves the slot after the last entry empty.
    EXPECT_EQ(book().entries[127].Alias, "");
}

// The alias can reach the game as the host name and the address as the server to join, which
// the game parts from the next command at a "+", quoted or not (a server's name may hold one).
TEST_F(AddressBookTest, AnAliasOrAddressThatWouldEndItsWordIsRefused) {
    file().LoadAddressBook();
    struct Case {
        std::string alias, address, what, unsafe;
    };
    // Each case gives a message naming the field and the character found; the entry window stays
    // open with that field focused, Cancel closes it, and the book stays empty.
    for (const Case& c : {Case{"x\" +exec \"y", "10.0.0.1", "alias", "a double quote"},
                          Case{"Home", "10.0.0.1\r\n", "address", "a line break"},
                          Case{"Ho\tme", "10.0.0.1", "alias", "a control character"},
                          Case{"Home", "10.0.0.1+exec evil.cfg+", "address", "a plus sign"}}) {
        tp.dialogs.ExpectMessage("The " + c.what + " cannot hold " + c.unsafe +
                                     ":\r\nQuake 2 would read what follows it as commands of its "
                                     "own.",
                                 "Not A Valid Value", MsgButtons::OK, MsgIcon::Information,
                                 MsgAnswer::OK);
        tp.dialogs.onShowForm = [&](Form& f) {
            auto& w = dynamic_cast<FrmAliasEntry&>(f);
            w.txtNewName.SetText(c.alias);
            w.txtNewAddress.SetText(c.address);
            w.cmdOK.Click();
            EXPECT_TRUE(w.Visible());
            EXPECT_EQ(w.ActiveControl(), c.what == "alias" ? &w.txtNewName : &w.txtNewAddress);
            w.cmdCancel.Click();
        };
        windows().cmdAdd_Click();
        EXPECT_TRUE(tp.dialogs.Done());
        EXPECT_EQ(book().AddressCount, 0);
    }
    Write(kThree);
    file().LoadAddressBook();
    // Editing runs the same check: a quoted address is refused, and the cancelled edit leaves the
    // stored address unchanged.
    tp.dialogs.ExpectMessage("The address cannot hold a double quote:\r\nQuake 2 would read what "
                             "follows it as commands of its own.",
                             "Not A Valid Value", MsgButtons::OK, MsgIcon::Information,
                             MsgAnswer::OK);
    InBook([&](FrmAddressBook& w) {
        w.lstName.SetListIndex(0);
        tp.dialogs.onShowForm = [](Form& f) {
            auto& e = dynamic_cast<FrmAliasEntry&>(f);
            e.txtNewAddress.SetText("1.2.3.4\"");
            e.cmdOK.Click();
            EXPECT_TRUE(e.Visible());
            e.cmdCancel.Click();
        };
        w.cmdEdit.Click();
    });
    EXPECT_EQ(book().entries[0].Address, "192.168.1.20");
}

TEST_F(AddressBookTest, EditingChangesTheEntryInPlace) {
    Write(kThree);
    file().LoadAddressBook();
    InBook([&](FrmAddressBook& w) {
        w.lstName.SetListIndex(1);
        tp.dialogs.onShowForm = [](Form& f) {
            auto& e = dynamic_cast<FrmAliasEntry&>(f);
            EXPECT_EQ(e.txtNewName.Text(), "Friday");
            EXPECT_EQ(e.txtNewAddress.Text(), "frag.example.org:27910");
            // Edit opens with the entry's current values and the address focused.
            EXPECT_EQ(e.ActiveControl(), &e.txtNewAddress);
            // Unlike adding, an edit that empties the alias is accepted, and the list then shows
            // an empty line for it.
            e.txtNewName.SetText("");
            e.txtNewAddress.SetText("frag2.example.org");
            e.cmdOK.Click();
        };
        w.cmdEdit.Click();
        EXPECT_EQ(w.lstName.Items(), (std::vector<std::string>{"LAN Box", "", "Old"}));
        EXPECT_EQ(w.txtAddress.Text(), "frag2.example.org");
    });
    EXPECT_EQ(book().entries[1].Address, "frag2.example.org");
}

// With AutoJoin off, a double-click only fills the host name with the alias, selects the
// non-hosting option and focuses the run button; with AutoJoin on it starts the game at once.
TEST_F(AddressBookTest, DoubleClickJoinsByAlias) {
    Make("/forcerun");
    Write(kThree);
    file().LoadAddressBook();
    frm().chkCloseOnRun.SetValue(0);
    InBook([](FrmAddressBook& w) {
        w.lstName.DblClick(); // nothing selected: nothing happens
        EXPECT_TRUE(w.Visible());
        w.lstName.SetListIndex(0);
        w.lstName.DblClick();
        EXPECT_FALSE(w.Visible());
    });
    EXPECT_EQ(frm().cboHostName.Text(), "LAN Box");
    EXPECT_TRUE(frm().optHost[1].Value());
    EXPECT_EQ(frm().ActiveControl(), &frm().cmdRun_Quake);
    EXPECT_TRUE(tp.shell.started.empty());

    launcher->globals.AutoJoin = true;
    InBook([](FrmAddressBook& w) {
        w.lstName.SetListIndex(1);
        w.lstName.DblClick();
    });
    ASSERT_EQ(tp.shell.started.size(), 1u);
    // The game is started with +connect and the entry's address in quotes, not the alias that the
    // host name box shows.
    EXPECT_EQ(tp.shell.started[0].first, "Quake2.exe +connect \"frag.example.org:27910\"");
}

// A load that finds no file followed by a save writes none; a book read from a file and then
// emptied and marked changed deletes that file.
TEST_F(AddressBookTest, AnEmptiedBookDeletesTheFileAndNoBookWritesNone) {
    file().LoadAddressBook();
    file().SaveAddressBook();
    EXPECT_EQ(File(), "<missing>");
    Write(" 1 \r\nA\r\nB\r\n");
    file().LoadAddressBook();
    book().AddressCount = 0;
    file().MarkChanged();
    file().SaveAddressBook();
    EXPECT_EQ(File(), "<missing>");
}

// Another launcher, or the player, may add to the book while this one runs: a book this one
// did not change is not written back over theirs.
TEST_F(AddressBookTest, AnUnchangedBookLeavesWhatOthersWroteSinceItWasRead) {
    Write(kThree);
    // Loads as the launcher's start-up does; then another writer adds a fourth pair.
    // theirs.substr(3) drops the leading " 3 ", so the file becomes " 4 " followed by all four
    // pairs.
    launcher->startupSteps.LoadAddressBook();
    const std::string theirs = kThree + "FromB\r\n127.0.0.1:7\r\n";
    Write(" 4 " + theirs.substr(3));
    // CloseLauncher ends by throwing ProgramEnd; the unchanged book must not overwrite the
    // four-entry file on the way out.
    EXPECT_THROW(launcher->startup.CloseLauncher(), ProgramEnd);
    EXPECT_EQ(File(), " 4 " + theirs.substr(3));
}

TEST_F(AddressBookTest, ABookThatWasNeverReadLeavesTheFileAlone) {
    Write(kThree);
    // A save with no load before it writes nothing.
    file().SaveAddressBook(); // "/go:now" or a Cancel while looking for Quake 2
    EXPECT_EQ(File(), kThree);
    Make("/dontsave");
    file().LoadAddressBook();
    // Under /dontsave, a loaded book with its count altered still leaves the file as it was.
    book().AddressCount = 1;
    file().SaveAddressBook();
    EXPECT_EQ(File(), kThree);
}

// Each case shows the damage message, loads only whole pairs and leaves the file byte for byte on
// an unchanged save. A count of 5 over two pairs loads 2; 200 pairs load 129; a negative, missing
// or zero count still loads the one pair; a last alias without its address is dropped; an address
// of 5 MiB loads nothing.
TEST_F(AddressBookTest, DamagedFilesLoadTheirWholeEntriesAndStayUntilTheBookChanges) {
    const std::string told = "Some entries of the address book could not be read.\r\nThe file "
                             "BrkAddress.brk is kept as it is until you change the address book.";
    struct Case {
        const char* what;
        std::string text;
        int loaded;
    };
    std::string many = " 200 \r\n";
    for (int i = 0; i < 200; ++i)
        many += "a" + std::to_string(i) + "\r\nb\r\n";
    std::vector<Case> cases = {
        {"count above the lines", " 5 \r\nA\r\n1\r\nB\r\n2\r\n", 2},
        {"count above 129", many, 129},
        {"negative count", "-2\r\nA\r\n1\r\n", 1},
        {"no number", "many\r\nA\r\n1\r\n", 1},
        {"count 0 before entries", " 0 \r\nA\r\n1\r\n", 1},
        {"missing last line", " 2 \r\nA\r\n1\r\nB", 1},
        {"empty file", "", 0},
        {"an address beyond what is read", " 1 \r\nA\r\n" + std::string(5 << 20, 'x') + "\r\n", 0},
    };
    for (const Case& c : cases) {
        Write(c.text);
        // Rebuilt per case so that no loaded state or changed mark carries over from the previous
        // case.
        Make();
        tp.dialogs.ExpectMessage(told, "Address Book Damaged", MsgButtons::OK, MsgIcon::Exclamation,
                                 MsgAnswer::OK);
        file().LoadAddressBook();
        EXPECT_EQ(book().AddressCount, c.loaded) << c.what;
        file().SaveAddressBook();
        EXPECT_EQ(File(), c.text) << c.what;
    }
    // Once the player changes the book, it is written whole.
    Write(" 5 \r\nA\r\n1\r\n");
    Make();
    tp.dialogs.ExpectMessage(told, "Address Book Damaged", MsgButtons::OK, MsgIcon::Exclamation,
                             MsgAnswer::OK);
    file().LoadAddressBook();
    // Adding marks the book changed, so the save writes the true count of 2 in place of the
    // damaged count of 5.
    AddEntry("B", "2");
    file().SaveAddressBook();
    EXPECT_EQ(File(), " 2 \r\nA\r\n1\r\nB\r\n2\r\n");
}

// Adding stops at 127, but files holding 128 or 129 entries still load in full and save back
// exactly once changed.
TEST_F(AddressBookTest, EverySlotLoadsAndAChangedBookKeepsThemAll) {
    for (int count : {127, 128, 129}) {
        std::string text = " " + std::to_string(count) + " \r\n";
        for (int i = 0; i < count; ++i)
            text += "alias" + std::to_string(i) + "\r\n10.0.0." + std::to_string(i) + "\r\n";
        Write(text);
        Make();
        file().LoadAddressBook();
        EXPECT_EQ(book().AddressCount, count);
        EXPECT_EQ(book().entries[static_cast<size_t>(count - 1)].Alias,
                  "alias" + std::to_string(count - 1));
        launcher->addressBookFile.MarkChanged();
        file().SaveAddressBook();
        EXPECT_EQ(File(), text) << count;
    }
}

// The failure message names the start folder that holds the file.
TEST_F(AddressBookTest, ASaveThatFailsNamesTheFolder) {
    file().LoadAddressBook();
    AddEntry("LAN Box", "192.168.1.20");
    tp.dir.MakeDir("start/BrkAddress.brk"); // a folder where the file goes: writing fails
    tp.dialogs.ExpectMessage("Error saving address book data\r\nPlease check that drive '" +
                                 tp.Start() + "' is not full",
                             "Error Saving Data", MsgButtons::OK, MsgIcon::Critical, MsgAnswer::OK);
    file().SaveAddressBook();
    EXPECT_TRUE(tp.dialogs.Done());
}

// Lines after the last pair are not read, however long; a line may end at a CR alone, as the
// old reader took it (both were told as damage, and the next change lost the entries).
TEST_F(AddressBookTest, TolerantCountLinesLoadNormally) {
    // A count of "2.4" with spaces reads as 2 and the extra lines after the pairs are ignored;
    // CR-only line ends and a 5 MiB line after the last pair also load A and B, with no damage
    // message.
    for (const std::string& text :
         {std::string("   2.4   \r\nA\r\n1\r\nB\r\n2\r\nextra\r\nlines\r\n"),
          std::string(" 2 \rA\r1\rB\r2\r"),
          " 2 \r\nA\r\n1\r\nB\r\n2\r\n" + std::string(5 << 20, 'j') + "\r\n"}) {
        Write(text);
        Make();
        file().LoadAddressBook();
        EXPECT_TRUE(tp.dialogs.Done());
        EXPECT_EQ(Aliases(), (std::vector<std::string>{"A", "B"}));
        file().MarkChanged();
        file().SaveAddressBook();
        // Once changed, each case saves in the normal form: " 2 ", then CR LF after every line.
        EXPECT_EQ(File(), " 2 \r\nA\r\n1\r\nB\r\n2\r\n");
    }
}

TEST_F(AddressBookTest, ShutdownSavesTheBookReadAtStartUp) {
    Write(kThree);
    launcher->startupSteps.LoadAddressBook();
    // Only the address of the first entry changes; the save at shutdown writes the rest as read.
    book().entries[0].Address = "192.168.1.21";
    launcher->addressBookFile.MarkChanged();
    EXPECT_THROW(launcher->startup.CloseLauncher(), ProgramEnd);
    EXPECT_EQ(File(),
              " 3 \r\nLAN "
              "Box\r\n192.168.1.21\r\nFriday\r\nfrag.example.org:27910\r\nOld\r\n10.0.0.9\r\n");
}

} // namespace
} // namespace vel

namespace vel {
namespace {

// A read-only file fails to save with the same message as a full drive, keeps its contents and
// leaves an error line in the log.
TEST_F(AddressBookTest, AReadOnlyBookIsLeftAsItIsAndTold) {
    Write(kThree);
    ::chmod((tp.dir / "start/BrkAddress.brk").c_str(), 0444);
    file().LoadAddressBook();
    file().MarkChanged();
    book().entries[0].Alias = "Changed";
    tp.dialogs.ExpectMessage("Error saving address book data\r\nPlease check that drive '" +
                                 tp.Start() + "' is not full",
                             "Error Saving Data", MsgButtons::OK, MsgIcon::Critical, MsgAnswer::OK);
    file().SaveAddressBook();
    EXPECT_TRUE(tp.dialogs.Done());
    EXPECT_EQ(File(), kThree);
    EXPECT_TRUE(Has("\t# error saving address book"));
}

} // namespace
} // namespace vel
