/*
 * Tests the server status shown in the address book and in the main window's host name box,
 * against a fake network whose clock moves only through RunUntil. Each fake server is keyed by
 * host and port and answers after a set delay with a text built by Answer; a port with no server
 * stays silent. The tests check that the book asks every entry at once and a repeated address
 * once, fills its status column and the details of the selected entry, and that the host name box
 * is asked only after a typing pause, a pick from its list or leaving the box. Nothing is asked at
 * start-up or from text set by code.
 */
#include "support/fake_status_network.h"
#include "support/launcher_fixture.h"

namespace vel {
namespace {

using Lines = std::vector<std::string>;
// Every fake answer begins with these four bytes, followed by the status text.
const std::string kOob("\xff\xff\xff\xff", 4);

// Builds a status answer: a key and value line for the server, with room for 8 players, then one
// line per player of frags, ping and quoted name. With players 2 the lines give p0 with 0 frags at
// 50 ms and p1 with 3 frags at 51 ms, as the details label shows them.
std::string Answer(const std::string& host, const std::string& map, int players) {
    std::string s = kOob + "print\n\\hostname\\" + host + "\\mapname\\" + map +
                    "\\gamename\\baseq2\\maxclients\\8\n";
    for (int i = 0; i < players; ++i)
        s += std::to_string(i * 3) + " 5" + std::to_string(i) + " \"p" + std::to_string(i) + "\"\n";
    return s;
}

struct StatusDisplayTest : test::LauncherTest {
    test::FakeStatusNetwork net;
    StatusDisplayTest() {
        Make();
        // Without Connect the display has no network and shows no status at all, as the last test
        // checks.
        launcher->addressBookEditor.status.Connect(net);
    }
    AddressBookEditor& windows() { return launcher->addressBookEditor; }
    FrmAddressBook& book() { return windows().frmAddressBook; }
    // Writes a book file of the given pairs under a count line and loads it.
    void Keep(const std::vector<std::pair<std::string, std::string>>& entries) {
        std::string file = " " + std::to_string(entries.size()) + " \r\n";
        for (const auto& [alias, address] : entries)
            file += alias + "\r\n" + address + "\r\n";
        tp.dir.WriteFile("start/BrkAddress.brk", file);
        launcher->addressBookFile.LoadAddressBook();
    }
    void Serve(int port, std::int64_t delay, const std::string& answer) {
        net.servers[{"127.0.0.1", port}] = {answer, delay, 0};
    }
    // Keeps only the log lines that record a status result.
    Lines StatusLog() const {
        Lines out;
        for (const auto& l : tp.log.lines)
            if (l.rfind("\tstatus of ", 0) == 0) out.push_back(l);
        return out;
    }
};

// Even entries answer after 400 - 10i ms with i % 3 players; entry 18, on port 27958, answers
// after 220 ms with 0 players, the quickest of all. Odd entries stay silent and show "no answer"
// once the give-up time is reached.
TEST_F(StatusDisplayTest, TwentyEntriesHalfSilentAreAllShownWithinTwoSeconds) {
    std::vector<std::pair<std::string, std::string>> entries;
    Lines expected, log;
    for (int i = 0; i < 20; ++i) {
        int port = 27940 + i;
        std::string address = "127.0.0.1:" + std::to_string(port);
        entries.push_back({"server " + std::to_string(i), address});
        if (i % 2 == 0) {
            // The later ones answer sooner, so the answers come back out of order.
            Serve(port, 400 - i * 10, Answer("box " + std::to_string(i), "q2dm1", i % 3));
            expected.push_back(std::to_string(400 - i * 10) + " ms  " + std::to_string(i % 3) +
                               "/8");
        } else {
            expected.push_back("no answer");
        }
    }
    Keep(entries);
    Lines atOpen;
    tp.dialogs.onShowForm = [&](Form&) { atOpen = book().lstStatus.Items(); };
    windows().GoAddressBook();
    // Every line shows "..." while its answer is awaited.
    EXPECT_EQ(atOpen, Lines(20, "..."));
    net.RunUntil(0);
    EXPECT_EQ(net.sent.size(), 20u); // every entry at once
    net.RunUntil(ServerStatusClient::kGiveUpMs - 1);
    // One millisecond before the give-up time the silent entries are still unsettled.
    EXPECT_NE(book().lstStatus.Items(), expected);
    net.RunUntil(ServerStatusClient::kGiveUpMs);
    EXPECT_EQ(book().lstStatus.Items(), expected);
    EXPECT_EQ(book().lstName.ListCount(), 20);
    Lines lines = StatusLog();
    ASSERT_EQ(lines.size(), 20u);
    // The quickest answer is logged first, the silent ones last.
    EXPECT_EQ(lines[0], "\tstatus of 127.0.0.1:27958: box 18, q2dm1, 0/8, 220 ms");
    // Entry 0, at 400 ms, is the slowest answer and is logged last among those that answered.
    EXPECT_EQ(lines[9], "\tstatus of 127.0.0.1:27940: box 0, q2dm1, 0/8, 400 ms");
    EXPECT_EQ(lines[10], "\tstatus of 127.0.0.1:27941: no answer");
    // Each silent server was asked twice, each answering one once.
    EXPECT_EQ(net.sent.size(), 30u);
}

// Twin shares Arena's port, so both lines show the one answer. The details label stays empty until
// an entry is selected.
TEST_F(StatusDisplayTest, TheSelectedEntryShowsItsDetailsAndRefreshAsksAgain) {
    Keep({{"Arena", "127.0.0.1:27931"}, {"Gone", "127.0.0.1:27932"}, {"Twin", "127.0.0.1:27931"}});
    Serve(27931, 12, Answer("status box", "testdm", 2));
    windows().GoAddressBook();
    net.RunUntil(0);
    EXPECT_EQ(net.sent.size(), 2u); // one address kept twice is asked once
    net.RunUntil(3000);
    EXPECT_EQ(book().lstStatus.Items(), (Lines{"12 ms  2/8", "no answer", "12 ms  2/8"}));
    EXPECT_EQ(book().lblStatus.Caption(), "");
    book().lstName.SetListIndex(0);
    EXPECT_EQ(book().lblStatus.Caption(),
              "Host name: status box\nMap: testdm\nGame: baseq2\nPlayers: 2/8\nPing: 12 ms\n"
              "  p0: 0 frags, 50 ms\n  p1: 3 frags, 51 ms");
    book().lstName.SetListIndex(1);
    EXPECT_EQ(book().lblStatus.Caption(), "no answer");

    // Registered before the refresh, so the server that was silent answers this time.
    Serve(27932, 30, Answer("back again", "q2dm2", 0));
    book().cmdRefresh.PressFromUser();
    // Refresh resets every line, and the selected entry's details, to "..." and asks again.
    EXPECT_EQ(book().lstStatus.Items(), (Lines{"...", "...", "..."}));
    EXPECT_EQ(book().lblStatus.Caption(), "...");
    net.RunUntil(6000);
    EXPECT_EQ(book().lstStatus.Items(), (Lines{"12 ms  2/8", "30 ms  0/8", "12 ms  2/8"}));
    EXPECT_EQ(book().lblStatus.Caption(), "Host name: back again\nMap: q2dm2\nGame: baseq2\n"
                                          "Players: 0/8\nPing: 30 ms");
    EXPECT_EQ(StatusLog(), (Lines{"\tstatus of 127.0.0.1:27931: status box, testdm, 2/8, 12 ms",
                                  "\tstatus of 127.0.0.1:27932: no answer",
                                  "\tstatus of 127.0.0.1:27931: status box, testdm, 2/8, 12 ms",
                                  "\tstatus of 127.0.0.1:27932: back again, q2dm2, 0/8, 30 ms"}));
    EXPECT_EQ(book().cmdRefresh.Caption(), "Re&fresh");
}

// An added entry is asked on its own and gets its own line; removing deletes only its line, so the
// rest stay aligned; an edited address is asked again.
TEST_F(StatusDisplayTest, AddedEditedAndRemovedEntriesKeepTheirLines) {
    Keep({{"Arena", "127.0.0.1:27931"}, {"Gone", "127.0.0.1:27932"}});
    Serve(27931, 5, Answer("a", "m", 0));
    Serve(27933, 7, Answer("new one", "m", 1));
    tp.dialogs.ExpectMessage("Are you sure you want to remove\r\nGone from your address book?",
                             "Remove Gone?", MsgButtons::YesNo, MsgIcon::Question, MsgAnswer::Yes);
    tp.dialogs.onShowForm = [&](Form& f) {
        if (&f == &windows().frmNew) {
            windows().frmNew.txtNewName.SetText("New");
            windows().frmNew.txtNewAddress.SetText("127.0.0.1:27933");
            windows().frmNew.cmdOK.Click();
            return;
        }
        if (&f != &book()) return;
        // Lets the first round finish before the book is changed.
        net.RunUntil(2000);
        book().cmdAdd.PressFromUser();
        EXPECT_EQ(book().lstStatus.Items(), (Lines{"5 ms  0/8", "no answer", "..."}));
        net.RunUntil(4000);
        EXPECT_EQ(book().lstStatus.Items(), (Lines{"5 ms  0/8", "no answer", "7 ms  1/8"}));
        book().lstName.SetListIndex(1);
        book().cmdRemove.PressFromUser();
        EXPECT_EQ(book().lstStatus.Items(), (Lines{"5 ms  0/8", "7 ms  1/8"}));
    };
    windows().GoAddressBook();
    tp.dialogs.onShowForm = [&](Form& f) {
        if (&f != &windows().frmEditAlias) return;
        windows().frmEditAlias.txtNewAddress.SetText("127.0.0.1:27934");
        windows().frmEditAlias.cmdOK.Click();
    };
    book().lstName.SetListIndex(0);
    book().cmdEdit.PressFromUser();
    // Only the edited entry goes back to "..."; port 27934 has no server, so it ends with "no
    // answer".
    EXPECT_EQ(book().lstStatus.Items(), (Lines{"...", "7 ms  1/8"}));
    EXPECT_EQ(book().lblStatus.Caption(), "...");
    net.RunUntil(8000);
    EXPECT_EQ(book().lstStatus.Items(), (Lines{"no answer", "7 ms  1/8"}));
    EXPECT_EQ(book().lblStatus.Caption(), "no answer");
}

TEST_F(StatusDisplayTest, TheHostNameBoxIsAskedWhenThePlayerPausesTyping) {
    Keep({{"Friday", "127.0.0.1:27935"}});
    Serve(27935, 9, Answer("friday box", "testdm", 1));
    Serve(27936, 4, Answer("typed box", "q2dm3", 0));
    FrmMain& f = frm();
    f.optHost[1].SetValue(true);
    f.SetFocus(f.cboHostName);
    // Typing: each change starts the pause anew.
    f.cboHostName.SetText("127.0.0.1:2793");
    net.RunUntil(400);
    f.cboHostName.SetText("127.0.0.1:27936");
    // The second change at 400 ms restarts the pause, so the one request goes out at 400 +
    // kTypingPauseMs and asks only the second text.
    net.RunUntil(400 + ServerStatusDisplay::kTypingPauseMs - 1);
    EXPECT_TRUE(net.sent.empty());
    net.RunUntil(3000);
    ASSERT_EQ(net.sent.size(), 1u);
    EXPECT_EQ(net.sent[0].port, 27936);
    EXPECT_EQ(net.sent[0].at, 400 + ServerStatusDisplay::kTypingPauseMs);
    EXPECT_EQ(f.cboHostName.ToolTipText(), "typed box, q2dm3, 0/8, 4 ms");
    // An alias stands for its address, without regard to case.
    f.cboHostName.SetText("fRIDAY");
    // A change clears the old answer at once, before the new request.
    EXPECT_EQ(f.cboHostName.ToolTipText(), "");
    net.RunUntil(6000);
    EXPECT_EQ(net.SentTo("127.0.0.1", 27935).size(), 1u);
    EXPECT_EQ(f.cboHostName.ToolTipText(), "friday box, testdm, 1/8, 9 ms");
    f.cboHostName.SetText("127.0.0.1:27937");
    net.RunUntil(9000);
    EXPECT_EQ(f.cboHostName.ToolTipText(), "no answer");
    EXPECT_EQ(StatusLog(), (Lines{"\tstatus of 127.0.0.1:27936: typed box, q2dm3, 0/8, 4 ms",
                                  "\tstatus of 127.0.0.1:27935: friday box, testdm, 1/8, 9 ms",
                                  "\tstatus of 127.0.0.1:27937: no answer"}));
    // Hosting: the box holds this game's own name, which is nobody's address.
    f.optHost[0].SetValue(true);
    // Switching to hosting clears the tooltip; text typed afterwards asks nothing.
    f.optHost[0].Click();
    EXPECT_EQ(f.cboHostName.ToolTipText(), "");
    std::size_t sent = net.sent.size();
    f.cboHostName.SetText("my server");
    net.RunUntil(12000);
    EXPECT_EQ(net.sent.size(), sent);
}

TEST_F(StatusDisplayTest, AHostChosenFromTheListOrTrimmedOnLeavingIsAsked) {
    Serve(27935, 9, Answer("from the list", "q2dm1", 0));
    Serve(27936, 4, Answer("trimmed", "q2dm2", 0));
    FrmMain& f = frm();
    f.cboHostName.AddItems({"127.0.0.1:27935"});
    f.optHost[1].SetValue(true);
    f.SetFocus(f.cboHostName);
    // A pick from the list is asked without waiting for a typing pause.
    f.cboHostName.SetListIndex(0); // a Click, not a Change
    net.RunUntil(3000);
    EXPECT_EQ(f.cboHostName.ToolTipText(), "from the list, q2dm1, 0/8, 9 ms");
    f.cboHostName.SetText(" 127.0.0.1:27936 ");
    f.SetFocus(f.cmdRun_Quake); // leaving the box trims its text
    EXPECT_EQ(f.cboHostName.Text(), "127.0.0.1:27936");
    net.RunUntil(6000);
    EXPECT_EQ(f.cboHostName.ToolTipText(), "trimmed, q2dm2, 0/8, 4 ms");
    EXPECT_EQ(StatusLog(), (Lines{"\tstatus of 127.0.0.1:27935: from the list, q2dm1, 0/8, 9 ms",
                                  "\tstatus of 127.0.0.1:27936: trimmed, q2dm2, 0/8, 4 ms"}));
}

// With the focus elsewhere, text set by code is not treated as typing and asks nothing.
TEST_F(StatusDisplayTest, TextSetFromCodeOrStartUpAsksNothing) {
    FrmMain& f = frm();
    f.optHost[1].SetValue(true);
    f.SetFocus(f.cmdRun_Quake);
    f.cboHostName.SetText("127.0.0.1:27938");
    net.RunUntil(5000);
    EXPECT_TRUE(net.sent.empty());
    EXPECT_EQ(f.cboHostName.ToolTipText(), "");
}

// Joining from the book copies its answer into the host name tooltip; no second request is sent
// for it.
TEST_F(StatusDisplayTest, JoiningFromTheBookShowsItsAnswerInTheHostNameBox) {
    Keep({{"Arena", "127.0.0.1:27931"}});
    Serve(27931, 15, Answer("status box", "testdm", 0));
    tp.dialogs.onShowForm = [&](Form& f) {
        if (&f != &book()) return;
        net.RunUntil(100);
        book().lstName.SetListIndex(0);
        book().lstName.DblClick();
    };
    windows().GoAddressBook();
    EXPECT_EQ(frm().cboHostName.Text(), "Arena");
    EXPECT_EQ(frm().cboHostName.ToolTipText(), "status box, testdm, 0/8, 15 ms");
    net.RunUntil(5000);
    EXPECT_EQ(net.sent.size(), 1u);
}

TEST(StatusDisplayStartUp, NothingIsAskedAtStartUp) {
    test::TestPlatform tp;
    tp.dir.MakeDir("start/baseq2");
    tp.dir.WriteFile("start/BrkAddress.brk", " 1 \r\nArena\r\n127.0.0.1:27931\r\n");
    // HostType False and the stored host name restore a known alias in the non-hosting mode, yet
    // nothing is asked even after ten seconds.
    tp.settings.Set("Settings", "HostType", "False");
    tp.settings.Set("cboHostName", "CurrentHost", "Arena");
    test::FakeStatusNetwork net;
    Launcher l(tp.platform, "velmora /debug");
    l.addressBookEditor.status.Connect(net);
    l.startup.Form_Load();
    EXPECT_EQ(l.frmMain.cboHostName.Text(), "Arena");
    EXPECT_TRUE(l.frmMain.optHost[1].Value());
    EXPECT_EQ(l.addressBook.AddressCount, 1);
    net.RunUntil(10000);
    EXPECT_TRUE(net.sent.empty());
}

TEST(StatusDisplayStartUp, WithoutANetworkTheBookShowsNoStatus) {
    test::TestPlatform tp;
    tp.dir.MakeDir("start/baseq2");
    tp.dir.WriteFile("start/BrkAddress.brk", " 1 \r\nArena\r\n127.0.0.1:27931\r\n");
    Launcher l(tp.platform, "");
    l.addressBookFile.LoadAddressBook();
    l.addressBookEditor.GoAddressBook();
    // With no network connected, the one entry's status line stays empty and selecting it shows no
    // details.
    EXPECT_EQ(l.addressBookEditor.frmAddressBook.lstStatus.Items(), (Lines{""}));
    l.addressBookEditor.frmAddressBook.lstName.SetListIndex(0);
    EXPECT_EQ(l.addressBookEditor.frmAddressBook.lblStatus.Caption(), "");
}

} // namespace
} // namespace vel
