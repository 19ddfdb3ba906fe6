/*
 * Checks that profiles save the launcher's globals and form boxes as fifteen comma-separated
 * records and load them back field for field, through ProfileFile's PutSettingsInFile,
 * GetSettingsFromFile, SaveToFile and LoadFromFile. Each test changes the launcher's Globals and
 * FrmMain, then writes or reads a file in the fixture's start folder. It then compares the file,
 * ProfileText or the boxes with expected values. Make builds a fresh launcher, so tests call it
 * between saving and loading to be sure the values come from the file. Damaged files must raise
 * the revert question, which is scripted through tp.dialogs, and must leave the file as it was.
 */
#include "support/launcher_fixture.h"

#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace vel {
namespace {

struct ProfileTest : test::LauncherTest {
    // Builds the launcher at once. Tests call Make again to start over, and profiles() always
    // reaches the current launcher, so no reference from it should be kept across Make.
    ProfileTest() { Make(); }
    ProfileFile& profiles() { return launcher->profiles; }
    // Every field of the table set away from its default.
    void SetEverything(Launcher& l) {
        Globals& g = l.globals;
        FrmMain& f = l.frmMain;
        // Globals booleans are written as -1 or 0 and checkbox values as 1 or 0, while
        // DedicatedServer and AutoCreateAutoexec are written as #TRUE# or #FALSE#, as record 1 of
        // kEverything shows.
        g.AlwaysSave = true;
        g.CheckAllErrors = false;
        g.AlwaysIncCommand = "+set vid_ref gl";
        g.AlwaysExecCFG = "server.cfg";
        g.CDLetter = "E:";
        f.cboMapName.SetText("q2dm3");
        f.txtMaxPlayers.SetText("12");
        f.txtFrag.SetText("30");
        f.txtTime.SetText("15");
        f.cboPatchName.SetText("");
        g.CheckForMaps = true;
        g.AutoJoin = false;
        f.chkMPOptions.SetValue(1);
        f.chkCloseOnRun.SetValue(0);
        f.DedicatedServer.SetValue(true);
        g.DelAllMapFiles = false;
        g.AddIDMaps = false;
        f.chkPassword.SetValue(1);
        // The comma inside this text, and the one in the host name below, must not split the
        // field; kEverything keeps them inside quotes.
        f.txtPassword.SetText("a,b");
        g.AutoCreateAutoexec = false;
        f.chkDMFlag[2].SetValue(1);
        f.chkDMFlag[0].SetValue(0);
        f.chkExtraDMFlag.SetValue(1);
        f.txtExtraDMFlag.SetText("0.5");
        // Record 3 takes the five download values in this order, and record 4 takes the three
        // flood values followed by FilterBan.
        g.AllowDownload = 1, g.AllowDownloadPlayers = 2, g.AllowDownloadModels = 3;
        g.AllowDownloadSounds = 4, g.AllowDownloadMaps = 5;
        g.FloodMsgs = 6, g.FloodPerSecond = 7, g.FloodWaitDelay = 8, g.FilterBan = 0;
        f.cboHostName.SetText("Friday, Frags");
        f.cboAddidCommand.SetText("+set cheats 1");
        f.cboRampartGame.SetText("ramp2");
        f.chkRampartGame.SetValue(0);
        // Boxes 0 and 2 are ticked and box 1 is left clear, which gives record 9 as 1,0,1.
        f.chkRampartDMFlags[0].SetValue(1);
        f.chkRampartDMFlags[2].SetValue(1);
        f.txtRampartMaxNumTeams.SetText("3");
        f.txtRampartMaxTeamSize.SetText("6");
        f.txtMaxRunes.SetText("40");
        f.cboKORGame.SetText("kor2");
        f.chkKORGame.SetValue(0);
        f.chkKORDMFlags[1].SetValue(1);
        f.txtKOR_MapFile.SetText("cycle");
        f.txtKOR_MOTD.SetText("hello");
        f.cboWarbandGame.SetText("war2");
        f.chkWarbandGame.SetValue(0);
        f.chkWarRandomMaps.SetValue(1);
        f.txtWar_MapsFile.SetText("wmaps");
        f.txtWarMOTD.SetText("wmotd");
    }
};

// This is the exact file SetEverything must give: fifteen records, each ended by CR LF, with texts
// quoted. Record 7 repeats the extra flags text, and records 8 to 10, 11 to 13 and 14 to 15 hold
// the Rampart, KOR and Warband groups.
const std::string kEverything =
    "-1,0,\"+set vid_ref gl\",\"server.cfg\",\"E:\",\"q2dm3\",\"12\",\"30\",\"15\",\"\",-1,0,1,0,"
    "#TRUE#,0,0,1,\"a,b\",#FALSE#\r\n"
    "21.5,1,\"0.5\"\r\n"
    "1,2,3,4,5\r\n"
    "6,7,8,0\r\n"
    "#TRUE#,\"Friday, Frags\"\r\n"
    "\"+set cheats 1\"\r\n"
    "\"0.5\",1\r\n"
    "\"ramp2\",0\r\n"
    "1,0,1\r\n"
    "\"3\",\"6\",\"40\"\r\n"
    "\"kor2\",0\r\n"
    "0,1,0\r\n"
    "\"cycle\",\"hello\"\r\n"
    "\"war2\",0\r\n"
    "1,\"wmaps\",\"wmotd\"\r\n";

TEST_F(ProfileTest, SaveWritesTheFifteenRecordsAndLoadBringsEveryFieldBack) {
    SetEverything(*launcher);
    profiles().PutSettingsInFile("friday.vel");
    ASSERT_EQ(Read("friday.vel"), kEverything);

    // A fresh launcher ensures that every value checked afterwards came from the file and not from
    // SetEverything.
    Make();
    profiles().GetSettingsFromFile("friday.vel");
    EXPECT_EQ(profiles().ProfileText(), kEverything);
    // Loading also selects the first host option and leaves the form enabled.
    EXPECT_TRUE(frm().optHost[0].Value());
    EXPECT_TRUE(frm().DedicatedServer.Value());
    EXPECT_TRUE(frm().Enabled());
}

// Every field other than in kEverything, and as the writer writes it.
const std::string kOther =
    "0,-1,\"+set gl_mode 3\",\"client.cfg\",\"F:\",\"base1\",\"4\",\"50\",\"20\",\"ctf\",0,-1,0,"
    "1,#FALSE#,-1,-1,0,\"x\",#TRUE#\r\n"
    "1056,0,\"8\"\r\n"
    "10,20,30,40,50\r\n"
    "60,70,80,1\r\n"
    "#FALSE#,\"Saturday\"\r\n"
    "\"+set deathmatch 0\"\r\n"
    "\"8\",0\r\n"
    "\"ramp3\",1\r\n"
    "0,1,0\r\n"
    "\"4\",\"7\",\"41\"\r\n"
    "\"kor3\",1\r\n"
    "1,0,1\r\n"
    "\"cycle2\",\"bye\"\r\n"
    "\"war3\",1\r\n"
    "0,\"wm2\",\"wmo2\"\r\n";

// Loaded over a profile whose every field differs, each field lands in its own place.
TEST_F(ProfileTest, EveryFieldIsReadIntoItsPlace) {
    tp.dir.MakeDir("start/ctf"); // a mod that is not there is dropped after loading
    tp.dir.WriteFile("start/friday.vel", kEverything);
    tp.dir.WriteFile("start/other.vel", kOther);
    profiles().GetSettingsFromFile("friday.vel");
    // Loading kOther over kEverything must give back kOther exactly, so no field of the first file
    // can survive where the second file has its own.
    ASSERT_EQ(profiles().ProfileText(), kEverything);
    profiles().GetSettingsFromFile("other.vel");
    EXPECT_EQ(profiles().ProfileText(), kOther);
    // The #FALSE# at DedicatedServer's place in record 1 turns ListenServer on.
    EXPECT_TRUE(frm().ListenServer.Value());
    EXPECT_TRUE(frm().optHost[1].Value());
}

// A fault stops reading where it lies. Records 1 and 7 set their boxes only once they are read
// whole, while settings, and the boxes of other records, take their fields as they come.
TEST_F(ProfileTest, ADamagedRecordKeepsWhatWasSetBeforeTheFault) {
    // Returns the first n records of kOther, each with its CR LF. Every search starts after the
    // previous break, so n = 6 ends just before the record that repeats the extra flags text.
    auto firstRecords = [](size_t n) {
        size_t end = 0;
        for (size_t i = 0; i < n; ++i)
            end = kOther.find("\r\n", end) + 2;
        return kOther.substr(0, end);
    };
    std::string badBox = kOther; // chkMPOptions cannot be 7
    // The 17 characters run from CheckForMaps to DedicatedServer, and only chkMPOptions changes.
    // The checks show that the game directory "ctf", read before the fault, is applied, while the
    // password "x", read after it, is not.
    badBox.replace(badBox.find(",0,-1,0,1,#FALSE#"), 17, ",0,-1,7,1,#FALSE#");
    struct Case {
        std::string text;
        std::function<void(Launcher&)> check;
    };
    // The second case breaks record 7, so the extra flags text keeps the "8" of record 2. The
    // third case breaks record 8 with unquoted text, yet its game box still takes ramp3, since the
    // fields of that record are applied as they are read.
    const std::vector<Case> cases = {
        {badBox,
         [](Launcher& l) {
             EXPECT_TRUE(l.globals.AddIDMaps);
             EXPECT_TRUE(l.globals.AutoCreateAutoexec);
             EXPECT_EQ(l.frmMain.cboPatchName.Text(), "ctf");
             EXPECT_EQ(l.frmMain.txtPassword.Text(), "");
         }},
        {firstRecords(6) + "9,x\r\n", // no quote after which a text could end
         [](Launcher& l) { EXPECT_EQ(l.frmMain.txtExtraDMFlag.Text(), "8"); }},
        {firstRecords(7) + "ramp3,x\r\n",
         [](Launcher& l) { EXPECT_EQ(l.frmMain.cboRampartGame.Text(), "ramp3"); }},
    };
    tp.dir.MakeDir("start/ctf");
    for (const Case& c : cases) {
        tp.dir.WriteFile("start/damaged.vel", c.text);
        // Each case starts from a fresh launcher and answers No, so only what was read before the
        // fault shows.
        Make();
        tp.dialogs.ExpectMessage("Error loading some settings from file.\r\nDo you want to revert "
                                 "to the settings stored in the registry?",
                                 "Error Loading, Revert To Registry Settings?", MsgButtons::YesNo,
                                 MsgIcon::Critical, MsgAnswer::No);
        profiles().GetSettingsFromFile("damaged.vel");
        // Done confirms that the revert question was actually asked.
        EXPECT_TRUE(tp.dialogs.Done()) << c.text;
        c.check(*launcher);
    }
}

TEST_F(ProfileTest, AnExtraFlagsValueDoesNotTickBoxesOfItsOwnWhenReadBack) {
    frm().chkExtraDMFlag.SetValue(1);
    frm().txtExtraDMFlag.SetText("100");
    profiles().PutSettingsInFile("extra.vel");
    // Record 2 starts with the boxes' value plus the extra value. The default boxes give 16, and
    // 16 + 100 = 116.
    EXPECT_EQ(Read("extra.vel").substr(Read("extra.vel").find("\r\n") + 2, 13),
              "116,1,\"100\"\r\n");
    Make();
    profiles().GetSettingsFromFile("extra.vel");
    std::string boxes;
    for (const CheckBox& c : frm().chkDMFlag)
        boxes += std::to_string(c.Value());
    // Reading back takes the extra 100 away from 116 again, so the boxes show the defaults rather
    // than bits of 100.
    EXPECT_EQ(boxes, "1101100000010000"); // the defaults
    EXPECT_EQ(launcher->flags.DMFlags(), 116);

    // Written by hand, a value smaller than its extra value cannot carry it: the boxes take the
    // value as it stands (the boxes of 1024 and 16), not the bits of a negative number.
    std::string text = Read("extra.vel");
    size_t second = text.find("\r\n") + 2;
    text.replace(second, 13, "1040,1,\"2048\"\r\n");
    // Record 7 repeats the extra text, so it is changed to match. The 9 characters replaced are
    // "100",1 plus CR LF.
    text.replace(text.find("\"100\",1\r\n"), 9, "\"2048\",1\r\n"); // the value again
    tp.dir.WriteFile("start/hand.vel", text);
    Make();
    profiles().GetSettingsFromFile("hand.vel");
    boxes.clear();
    for (const CheckBox& c : frm().chkDMFlag)
        boxes += std::to_string(c.Value());
    EXPECT_EQ(boxes, "1101100000110000");
    EXPECT_EQ(launcher->flags.DMFlags(), 1040 + 2048);
}

TEST_F(ProfileTest, OptionalGroupsMayBeMissing) {
    std::vector<std::string> records;
    // Splits kEverything at each CR LF and keeps the break with its record.
    for (size_t at = 0; at < kEverything.size();) {
        size_t end = kEverything.find("\r\n", at) + 2;
        records.push_back(kEverything.substr(at, end - at));
        at = end;
    }
    ASSERT_EQ(records.size(), 15u);
    // Each cut falls at the end of a group. A cut at 6 stops before record 7, 7 falls after it, 10
    // falls after the Rampart records 8 to 10, and 13 falls after the KOR records 11 to 13. No cut
    // keeps the Warband records, so that game stays at its default Cinder.
    for (int last : {6, 7, 10, 13}) {
        std::string text;
        for (int i = 0; i < last; ++i)
            text += records[static_cast<size_t>(i)];
        tp.dir.WriteFile("start/part.vel", text);
        Make();
        profiles().GetSettingsFromFile("part.vel");
        EXPECT_EQ(frm().cboHostName.Text(), "Friday, Frags") << last;
        EXPECT_EQ(frm().cboRampartGame.Text(), last >= 10 ? "ramp2" : "Rampart") << last;
        EXPECT_EQ(frm().cboKORGame.Text(), last >= 13 ? "kor2" : "KOR") << last;
        EXPECT_EQ(frm().cboWarbandGame.Text(), "Cinder") << last;
    }
}

TEST_F(ProfileTest, DamagedProfilesAskToRevertAndLeaveTheFileAlone) {
    const std::string question =
        "Error loading some settings from file.\r\nDo you want to revert to "
        "the settings stored in the registry?";
    const std::string title = "Error Loading, Revert To Registry Settings?";
    // cutInThree ends right after the "3" of record 3, with no comma or line break after it.
    size_t third = kEverything.find("1,2,3");
    std::string cutInThree = kEverything.substr(0, third + 3);
    std::string badBox = kEverything;
    // These 11 characters run from chkMPOptions to DedicatedServer, and only the 1 becomes 7.
    badBox.replace(badBox.find(",1,0,#TRUE#"), 11, ",7,0,#TRUE#"); // chkMPOptions 7
    std::string badForm = kEverything;
    badForm.replace(badForm.find("21.5"), 4, "lots");
    std::string unclosed = "-1,0,\"never closed";
    std::string beyondRange = kEverything;
    // Replaces the leading -1 that holds AlwaysSave.
    beyondRange.replace(0, 2, "1e24"); // AlwaysSave: no integer holds it
    for (const std::string& text :
         {cutInThree, badBox, badForm, unclosed, beyondRange, std::string()}) {
        tp.dir.WriteFile("start/bad.vel", text);
        Make();
        tp.dialogs.ExpectMessage(question, title, MsgButtons::YesNo, MsgIcon::Critical,
                                 MsgAnswer::No);
        profiles().GetSettingsFromFile("bad.vel");
        // Answering No must leave the damaged file exactly as it was and the form enabled.
        EXPECT_EQ(Read("bad.vel"), text);
        EXPECT_TRUE(frm().Enabled());
    }
    // Cut inside record 3 with No: records 1 and 2 stay in force.
    tp.dir.WriteFile("start/bad.vel", cutInThree);
    Make();
    tp.dialogs.ExpectMessage(question, title, MsgButtons::YesNo, MsgIcon::Critical, MsgAnswer::No);
    profiles().GetSettingsFromFile("bad.vel");
    EXPECT_EQ(frm().cboMapName.Text(), "q2dm3");
    EXPECT_EQ(frm().txtExtraDMFlag.Text(), "0.5");
    EXPECT_EQ(launcher->globals.AllowDownload, 1); // read before the cut
    // The 3 for AllowDownloadModels sits at the cut with nothing after it, so it is not taken.
    // AllowDownload is followed by a comma, so it is taken.
    EXPECT_EQ(launcher->globals.AllowDownloadModels, 0);
    // What stays in force is tidied as after a whole load (a fuzzer's find: the mod "0.5", not
    // there, stayed chosen), so the window saves what it loads back.
    using namespace std::string_literals;
    const std::string fuzzed =
        "-1,0,\"+set vid_ref "
        "gl\",\"server.cfg\",\"E:\",\"q2,\000\265,-1,0,1,0,#TRUE#,0,0,1,\"a,b\",#FALSE#\r\n"
        "21.5,1,\"0.5\"\r\n"
        "1,2,3,4,5\r\n"
        "6,7,8,0\r\n"
        "#TRUE#,\"Friday, Frags\"\r*\"+set cheats 1\"\r\n"
        "\"0.5\",1\r\n"
        "\"ramp2\",0\r\n"
        "1"s;
    tp.dir.WriteFile("start/bad.vel", fuzzed);
    Make();
    tp.dialogs.ExpectMessage(question, title, MsgButtons::YesNo, MsgIcon::Critical, MsgAnswer::No);
    profiles().GetSettingsFromFile("bad.vel");
    EXPECT_EQ(frm().cboPatchName.Text(), "");
    // After tidying, the game directory is empty. Saving what was kept and reloading it must give
    // the same ProfileText.
    const std::string kept = profiles().ProfileText();
    profiles().PutSettingsInFile("again.vel");
    Make();
    profiles().GetSettingsFromFile("again.vel");
    EXPECT_EQ(profiles().ProfileText(), kept);
    // Yes reads the settings store again, its histories in place of the lists as they were
    // read at start (they were doubled, and the doubles saved).
    tp.settings.Set("Settings", "MapName", "stored");
    // The host history is stored under the keys " 0Host" and " 1Host". The box already holds the
    // same items, so a Yes that appended to the list would show each one twice.
    tp.settings.Set("cboHostName", " 0Host", "alpha");
    tp.settings.Set("cboHostName", " 1Host", "beta");
    frm().cboHostName.AddItems({"alpha", "beta"});
    tp.dialogs.ExpectMessage(question, title, MsgButtons::YesNo, MsgIcon::Critical, MsgAnswer::Yes);
    profiles().GetSettingsFromFile("bad.vel");
    EXPECT_EQ(frm().cboMapName.Text(), "stored");
    // Each stored host appears once, because the history replaces the list instead of being added
    // to it.
    EXPECT_EQ(frm().cboHostName.Items(), (std::vector<std::string>{"alpha", "beta"}));
}

TEST_F(ProfileTest, AHugeFileIsNoProfile) {
    // 2 << 20 is 2,097,152 spaces after a whole valid profile. The file is refused outright, so
    // even the map name in record 1 is not applied.
    tp.dir.WriteFile("start/huge.vel", kEverything + std::string(2 << 20, ' '));
    tp.dialogs.ExpectMessage(
        "Error loading some settings from file.\r\nDo you want to revert to the "
        "settings stored in the registry?",
        "Error Loading, Revert To Registry Settings?", MsgButtons::YesNo, MsgIcon::Critical,
        MsgAnswer::No);
    profiles().GetSettingsFromFile("huge.vel");
    EXPECT_EQ(frm().cboMapName.Text(), "");
}

TEST_F(ProfileTest, ATextHoldingQuotesKeepsTheFollowingFieldsInStep) {
    SetEverything(*launcher);
    // These quotes inside texts are not followed by a comma or a line break. The fields after
    // them, down to the last record, must still land in their places.
    launcher->globals.AlwaysIncCommand = "+exec \"my server.cfg\" +set x 1";
    frm().txtPassword.SetText("say \"hi\"");
    profiles().PutSettingsInFile("quotes.vel");
    Make();
    profiles().GetSettingsFromFile("quotes.vel");
    EXPECT_EQ(launcher->globals.AlwaysIncCommand, "+exec \"my server.cfg\" +set x 1");
    EXPECT_EQ(frm().txtPassword.Text(), "say \"hi\"");
    EXPECT_EQ(launcher->globals.AlwaysExecCFG, "server.cfg");
    EXPECT_EQ(frm().txtWarMOTD.Text(), "wmotd");
}

TEST_F(ProfileTest, AwkwardTextsComeBackExactlyOrAreRefused) {
    struct Case {
        const char* box;
        std::string text;
        bool saved;
    };
    // The box by name, as a text box or a combo box.
    auto box = [](Launcher& l, const std::string& name) -> std::pair<TextBox*, ComboBox*> {
        FrmMain& f = l.frmMain;
        if (name == "txtKOR_MOTD") return {&f.txtKOR_MOTD, nullptr};
        if (name == "txtKOR_MapFile") return {&f.txtKOR_MapFile, nullptr};
        if (name == "txtPassword") return {&f.txtPassword, nullptr};
        if (name == "txtWarMOTD") return {&f.txtWarMOTD, nullptr};
        if (name == "cboHostName") return {nullptr, &f.cboHostName};
        if (name == "cboAddidCommand") return {nullptr, &f.cboAddidCommand};
        // Any other name falls back to the map box, which covers cboMapName.
        return {nullptr, &f.cboMapName};
    };
    auto set = [&box](Launcher& l, const std::string& name, const std::string& text) {
        auto [t, c] = box(l, name);
        if (t) t->SetText(text);
        if (c) c->SetText(text);
    };
    auto get = [&box](Launcher& l, const std::string& name) {
        auto [t, c] = box(l, name);
        return t ? t->Text() : c->Text();
    };
    // A quote followed by a comma is accepted where no quoted text comes next, such as the
    // password before #FALSE# or the host name that ends record 5. It is refused before another
    // text, such as the map name before "12" or the KOR map file before its MOTD. A quote followed
    // by a line break is refused too.
    const std::vector<Case> cases = {
        {"txtKOR_MOTD", "Welcome to \"Frag\", have fun", true},
        {"txtPassword", "a\",\"b", true},
        {"cboHostName", "\",\"", true},
        {"cboHostName", "\"", true},
        {"cboAddidCommand", "+exec \"a.cfg\",1", true},
        {"cboAddidCommand", "x\"\r\n\"y", false},
        {"txtWarMOTD", "last\", \"field\"", true},
        {"cboMapName", "q2\",\"dm1", false},
        // Two texts side by side: "a","b","c" reads as a and b","c as well.
        {"txtKOR_MapFile", "a\",\"b", false},
    };
    for (const Case& c : cases) {
        Make();
        SetEverything(*launcher);
        set(*launcher, c.box, c.text);
        // The file is removed first, so a refused save can be shown to create no file.
        std::filesystem::remove(tp.dir / "start/awkward.vel");
        if (!c.saved)
            tp.dialogs.ExpectMessage("The profile was not saved: the text\r\n" + c.text +
                                         "\r\nholds a double quote followed by a comma or a "
                                         "line break, so it cannot be read back apart from "
                                         "the fields after it.\r\nChange the text and save "
                                         "again.",
                                     "Profile Not Saved", MsgButtons::OK, MsgIcon::Exclamation,
                                     MsgAnswer::OK);
        profiles().PutSettingsInFile("awkward.vel");
        EXPECT_TRUE(tp.dialogs.Done()) << c.text;
        EXPECT_TRUE(frm().Enabled()) << c.text;
        if (!c.saved) {
            EXPECT_FALSE(std::filesystem::exists(tp.dir / "start/awkward.vel")) << c.text;
            continue;
        }
        std::string written = Read("awkward.vel");
        Make();
        // A saved file must load without the revert question and give back both the box text and
        // the whole profile text.
        profiles().GetSettingsFromFile("awkward.vel"); // no revert question
        EXPECT_EQ(get(*launcher, c.box), c.text);
        EXPECT_EQ(profiles().ProfileText(), written) << c.text;
    }
}

TEST_F(ProfileTest, ListenServerComesBackFromFalse) {
    frm().DedicatedServer.SetValue(true);
    std::string text = kEverything;
    // The six characters #TRUE# become #FALSE# at DedicatedServer's place. This sets ListenServer
    // and clears the DedicatedServer box that was set before the load.
    text.replace(text.find("#TRUE#,0,0,1"), 6, "#FALSE#");
    tp.dir.WriteFile("start/listen.vel", text);
    profiles().GetSettingsFromFile("listen.vel");
    EXPECT_TRUE(frm().ListenServer.Value());
    EXPECT_FALSE(frm().DedicatedServer.Value());
}

TEST_F(ProfileTest, DialogsSaveAndLoadOrDoNothingWhenCancelled) {
    frm().cboMapName.SetText("saved");
    // A name typed without an extension is saved as mine.vel.
    tp.dialogs.ExpectSave("Save Velmora Profile", tp.Start() + "/mine");
    profiles().SaveToFile();
    EXPECT_NE(Read("mine.vel"), "<missing>");
    // Saving to an existing file asks first. No keeps the old file, as the later load of "saved"
    // shows.
    tp.dialogs.ExpectSave("Save Velmora Profile", tp.Start() + "/mine.vel");
    tp.dialogs.ExpectMessage(
        "The file '" + tp.Start() + "/mine.vel' already exists\r\nOverwrite it?",
        "File Already Exists, Overwrite?", MsgButtons::YesNo, MsgIcon::Question, MsgAnswer::No);
    frm().cboMapName.SetText("changed");
    profiles().SaveToFile();
    // An empty name from the save or open dialog does nothing, so the map stays "changed".
    tp.dialogs.ExpectSave("Save Velmora Profile", "");
    profiles().SaveToFile();
    tp.dialogs.ExpectOpen("Load Velmora Profile", "");
    profiles().LoadFromFile();
    EXPECT_EQ(frm().cboMapName.Text(), "changed");
    tp.dialogs.ExpectOpen("Load Velmora Profile", tp.Start() + "/mine.vel");
    profiles().LoadFromFile();
    EXPECT_EQ(frm().cboMapName.Text(), "saved");
}

TEST_F(ProfileTest, AnUnwritableTargetIsTold) {
    tp.dialogs.ExpectMessage(
        "Error saving to 'nowhere\\x.vel'\r\nPlease check that the disk is not "
        "full or write protected",
        "Velmora - Marrow Edition", MsgButtons::OK, MsgIcon::None, MsgAnswer::OK);
    // The message quotes the name as it was given and uses no icon, and the form stays enabled
    // afterwards.
    profiles().PutSettingsInFile("nowhere\\x.vel");
    EXPECT_TRUE(frm().Enabled());
}

// Read-only by its mode is read-only for everyone, the administrator included.
TEST_F(ProfileTest, AReadOnlyProfileIsLeftAsItIs) {
    tp.dir.WriteFile("start/kept.vel", kEverything);
    ::chmod((tp.dir / "start/kept.vel").c_str(), 0444);
    frm().cboMapName.SetText("other");
    tp.dialogs.ExpectMessage("Error saving to 'kept.vel'\r\nPlease check that the disk is not "
                             "full or write protected",
                             "Velmora - Marrow Edition", MsgButtons::OK, MsgIcon::None,
                             MsgAnswer::OK);
    profiles().PutSettingsInFile("kept.vel");
    // The read-only file keeps kEverything, although the map name was changed before saving.
    EXPECT_EQ(Read("kept.vel"), kEverything);
    // The save must leave no file whose name contains ".tmp" in the start folder.
    for (const auto& e : std::filesystem::directory_iterator(tp.dir / "start"))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

} // namespace
} // namespace vel
