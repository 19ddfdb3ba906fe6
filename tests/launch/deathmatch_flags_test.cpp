/*
 * Checks how the deathmatch flags number is built from the sixteen main boxes, the extra value box
 * and the mod tabs' boxes, and how SetDMFlags sets the boxes back from a number. Box i stands for
 * 2 to the power i. Boxes 0, 1, 3 and 11 count when unticked, so the default ticks 0, 1, 3, 4 and
 * 11 and the sum is 16. The frame captions repaint as the boxes change. Ticked() turns the box
 * states into a text that the tests compare.
 */
#include "support/launcher_fixture.h"

namespace vel {
namespace {

// Fixture with a launcher built once; flags() reaches the launcher's flag logic.
struct FlagsTest : test::LauncherTest {
    FlagsTest() { Make(); }
    DeathmatchFlags& flags() { return launcher->flags; }
    // The ticked boxes, as "0,1,3" for boxes 0, 1 and 3.
    std::string Ticked() {
        std::string s;
        // Only value 1 counts as ticked; value 2 (greyed) is left out.
        for (int i = 0; i < kDMFlagCount; ++i)
            if (frm().chkDMFlag[i].Value() == 1) s += (s.empty() ? "" : ",") + std::to_string(i);
        return s;
    }
};

// Unticking box 0 adds 1 (17), ticking box 2 adds 4 (21), and greying box 3 leaves it unticked,
// which counts and adds 8 (29).
TEST_F(FlagsTest, BoxesSumToTheirBitsWithTheFourEnablingBoxesInverted) {
    EXPECT_EQ(flags().DMFlags(), 16);
    flags().RefreshDMFlags();
    EXPECT_EQ(frm().fraDeathmatchFlags.Caption(), "Deathmatch Flags : 16");
    frm().chkDMFlag[0].SetValue(0);
    EXPECT_EQ(flags().DMFlags(), 17);
    frm().chkDMFlag[2].SetValue(1);
    EXPECT_EQ(flags().DMFlags(), 21);
    frm().chkDMFlag[3].SetValue(2); // a greyed box is not ticked
    EXPECT_EQ(flags().DMFlags(), 29);
    // Every box is set to the state that counts; ticking box 7 after box 6 unticks box 6, so bit
    // 64 is missing from 65535.
    for (int i = 0; i < kDMFlagCount; ++i)
        frm().chkDMFlag[i].SetValue(InvertedDMFlag(i) ? 0 : 1);
    // Skin and Model Teams exclude each other, so both bits can only come from SetDMFlags' rule
    // being bypassed: the sum is taken box by box.
    EXPECT_EQ(flags().DMFlags(), 65535 - 64);
}

// The extra text is read up to its first non-number, with "&H" as hexadecimal: "12abc" adds 12 and
// "&H10" adds 16. Fractions and negatives pass through, and the caption puts "-84" right after the
// colon.
TEST_F(FlagsTest, TheExtraValueIsReadByTheNumberRule) {
    frm().chkExtraDMFlag.SetValue(1);
    EXPECT_TRUE(frm().txtExtraDMFlag.Enabled());
    struct Case {
        const char* text;
        double value;
        const char* caption;
    };
    for (Case c :
         {Case{"100", 116, "Deathmatch Flags : 116"}, Case{"12abc", 28, "Deathmatch Flags : 28"},
          Case{"&H10", 32, "Deathmatch Flags : 32"}, Case{"0.5", 16.5, "Deathmatch Flags : 16.5"},
          Case{"-100", -84, "Deathmatch Flags :-84"}}) {
        frm().txtExtraDMFlag.SetText(c.text); // its change handler repaints the caption
        EXPECT_EQ(frm().fraDeathmatchFlags.Caption(), c.caption) << c.text;
        EXPECT_EQ(flags().DMFlags(), c.value) << c.text;
    }
    // Unticking the extra box disables its text and drops its value from the sum.
    frm().chkExtraDMFlag.SetValue(0);
    EXPECT_FALSE(frm().txtExtraDMFlag.Enabled());
    EXPECT_EQ(flags().DMFlags(), 16);
}

TEST_F(FlagsTest, AnExtraValueBeyondADoubleIsToldAndReset) {
    frm().chkExtraDMFlag.SetValue(1);
    tp.dialogs.ExpectMessage("The value entered exeeds the maximum allowed by Velmora, but because "
                             "this value\r\nis far larger than the maximum for Quake2 then there "
                             "should you be no reason to do this",
                             "Value To Big", MsgButtons::OK, MsgIcon::Information, MsgAnswer::OK);
    // "1e999" does not fit in a double: the message appears, the text is reset to "0" and the sum
    // returns to 16.
    frm().txtExtraDMFlag.SetText("1e999");
    EXPECT_EQ(frm().txtExtraDMFlag.Text(), "0");
    EXPECT_EQ(frm().fraDeathmatchFlags.Caption(), "Deathmatch Flags : 16");
}

// Ticking box 6 or box 7 unticks the other, so the box ticked last wins.
TEST_F(FlagsTest, SkinTeamsAndModelTeamsExcludeEachOther) {
    frm().chkDMFlag[7].SetValue(1);
    frm().chkDMFlag[6].SetValue(1);
    EXPECT_EQ(Ticked(), "0,1,3,4,6,11");
    frm().chkDMFlag[7].SetValue(1);
    EXPECT_EQ(Ticked(), "0,1,3,4,7,11");
    frm().chkDMFlag[7].SetValue(0);
    EXPECT_EQ(Ticked(), "0,1,3,4,11");
    EXPECT_EQ(frm().fraDeathmatchFlags.Caption(), "Deathmatch Flags : 16");
}

TEST_F(FlagsTest, SetDMFlagsSetsTheSixteenBoxesFromANumber) {
    struct Case {
        double value;
        const char* ticked;
    };
    // 2049 sets bits 0 and 11, which unticks those inverted boxes. 65536 lies above the sixteen
    // boxes and is the same as 0. With 192 only box 7 ends up ticked. Halves round to even (4.5 to
    // 4, 5.5 to 6). -1 sets every bit.
    for (Case c : {Case{0, "0,1,3,11"}, Case{16, "0,1,3,4,11"}, Case{2048 + 1, "1,3"},
                   Case{65536, "0,1,3,11"}, Case{64 + 128, "0,1,3,7,11"}, Case{4.5, "0,1,2,3,11"},
                   Case{5.5, "0,2,3,11"}, Case{-1, "2,4,5,7,8,9,10,12,13,14,15"}}) {
        flags().SetDMFlags(c.value);
        EXPECT_EQ(Ticked(), c.ticked) << c.value;
    }
    // Not a 32-bit flag set: nothing is known about the boxes, so they stay.
    flags().SetDMFlags(16);
    flags().SetDMFlags(1e10);
    EXPECT_EQ(Ticked(), "0,1,3,4,11");
    EXPECT_EQ(frm().fraDeathmatchFlags.Caption(), "Deathmatch Flags : 16");
}

TEST_F(FlagsTest, ModCaptionsCarryTheMainValue) {
    // KOR's box 0 adds 1048576 and Rampart's box 1 adds 131072, each on top of the main sum.
    frm().chkKORDMFlags[0].SetValue(1);
    frm().chkRampartDMFlags[1].SetValue(1);
    EXPECT_EQ(frm().fraKORDMFlags.Caption(), "KOR DMFlags : 1048592");
    // Main box 2 adds 4 to every caption: 1048592 becomes 1048596 and 131088 becomes 131092.
    frm().chkDMFlag[2].SetValue(1);
    EXPECT_EQ(frm().fraKORDMFlags.Caption(), "KOR DMFlags : 1048596");
    EXPECT_EQ(frm().fraRampartDMFlags.Caption(), "Rampart DMFlags : 131092");
    EXPECT_EQ(frm().fraDeathmatchFlags.Caption(), "Deathmatch Flags : 20");
}

} // namespace
} // namespace vel
