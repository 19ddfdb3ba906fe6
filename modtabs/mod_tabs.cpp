/*
 * Reads the Rampart, KOR and Warband mod tabs of the main window into three kinds of launch data:
 * command-line pieces, deathmatch flag totals added to the base total from dmFlags_, and config
 * file lines. A tab applies to a launch only when its box is ticked and its game folder matches
 * the launch's folder. The public ComString, DMFlags and FileSettings switch on the tab and hand
 * over to the per-tab methods. CheckNumber keeps each number box within its limits and its spinner
 * in step. Wire connects the boxes, spinners, flag boxes and edit buttons, and refreshDMFlags_ is
 * called whenever a flag tick changes.
 */
#include "modtabs/mod_tabs.h"

#include "core/console_value.h"
#include "core/text.h"

namespace vel {

namespace {
const std::string Q = "\"";

// For example, FileSetting("file_motd", "motd") gives +set file_motd "motd" with a leading space,
// once the value has passed through KeptInWord.
std::string FileSetting(const char* key, const std::string& value) {
    return std::string(" +set ") + key + " " + Q + KeptInWord(value) + Q;
}

// Box i adds firstValue times 2 to the power i. For example, with 65536 and boxes 0 and 2 ticked,
// the sum is 65536 + 262144 = 327680.
double Ticked(const CheckBox* boxes, int count, double firstValue) {
    double sum = 0;
    double value = firstValue;
    for (int i = 0; i < count; ++i, value *= 2)
        if (boxes[i].Value() == 1) sum += value;
    return sum;
}

// notNumber replaces text that is not a number, and limit is the largest value allowed. aboveText
// is what an over-limit box is set to. An empty message means the correction is made silently.
struct NumberRule {
    const char* notNumber;
    double limit;
    const char* belowMessage; // empty: silent
    const char* belowTitle;
    const char* aboveText;
    const char* aboveMessage;
    const char* aboveTitle;
};

constexpr const char* kPositive = "The max number of powerups must be a positive value";
constexpr const char* kPositiveTitle = "Must Be A Positive Value";
} // namespace

ModTabs::ModTabs(FrmMain& frm, Routines& r, std::function<double()> dmFlags,
                 std::function<void()> refreshDMFlags)
    : frm_(frm), r_(r), dmFlags_(std::move(dmFlags)), refreshDMFlags_(std::move(refreshDMFlags)) {}

std::string ModTabs::RampartComString() const {
    std::string s;
    // Rampart leaves out empty file boxes, while KOR and Warband always emit both settings.
    if (!frm_.txtRampMOTD.Text().empty()) s += FileSetting("file_motd", frm_.txtRampMOTD.Text());
    if (!frm_.txtRampMap.Text().empty()) s += FileSetting("file_maps", frm_.txtRampMap.Text());
    return s;
}

std::string ModTabs::KORComString() const {
    std::string s = FileSetting("file_motd", frm_.txtKOR_MOTD.Text()) +
                    FileSetting("file_maps", frm_.txtKOR_MapFile.Text());
    if (frm_.chkKORCTF.Value() == 1) s += " +set captrue 1 ";
    return s;
}

std::string ModTabs::WarbandComString() const {
    return FileSetting("file_motd", frm_.txtWarMOTD.Text()) +
           FileSetting("file_maps", frm_.txtWar_MapsFile.Text());
}

double ModTabs::RampartDMFlags() const {
    // Rampart's boxes start at 65536 and add onto the base flags from dmFlags_.
    return dmFlags_() + Ticked(frm_.chkRampartDMFlags.data(), kRampartFlagCount, 65536);
}

double ModTabs::KORDMFlags() const {
    // The CTF part is zero unless CTF is ticked, so the KOR total then is the base flags plus the
    // KOR boxes from 1048576.
    return dmFlags_() + Ticked(frm_.chkKORDMFlags.data(), kKORFlagCount, 1048576) + KORCTFDMFlags();
}

double ModTabs::KORCTFDMFlags() const {
    if (frm_.chkKORCTF.Value() != 1) return 0;
    // The fourth box, "Weapons Stay", carries no bit of its own.
    return Ticked(frm_.chkKORCTFDMFlags.data(), kKORCTFFlagCount - 1, 131072);
}

double ModTabs::WarbandDMFlags() const {
    // Random maps is a single box worth 65536.
    return dmFlags_() + (frm_.chkWarRandomMaps.Value() == 1 ? 65536 : 0);
}

std::vector<std::string> ModTabs::RampartFileSettings() const {
    static const char* const kRules[] = {"deathmatch", "duel", "elimination", "capture", "ctf"};
    // A matching, case-insensitive name gives its index, so "CTF" gives 4. Unknown text falls back
    // to 0, the same as "deathmatch".
    int rule = 0;
    for (int i = 0; i < 5; ++i)
        if (Lower(frm_.cboRampartRule.Text()) == kRules[i]) rule = i;
    return {"//Rampart Settings",
            "set rules " + std::to_string(rule),
            "set capturelimit " + BareWord(frm_.txtRampartCaptureLimit.Text()),
            "set countdown " + BareWord(frm_.txtRampartCountdown.Text()),
            "set maxdelay " + BareWord(frm_.txtRampartMaxDelay.Text()),
            "set maxrunes " + BareWord(frm_.txtMaxRunes.Text()),
            "set numteams " + BareWord(frm_.txtRampartMaxNumTeams.Text()),
            "set teamsize " + BareWord(frm_.txtRampartMaxTeamSize.Text())};
}

std::vector<std::string> ModTabs::KORFileSettings() const {
    // Without CTF ticked, the KOR tab adds no config lines.
    if (frm_.chkKORCTF.Value() != 1) return {};
    return {"set capturelimit " + BareWord(frm_.txtKORCaptureLimit.Text())};
}

std::string ModTabs::TabFolder(const ComboBox& game) {
    return Trim(game.Text());
}

// A tab applies only if its box is ticked and its trimmed game folder equals gameFolder, ignoring
// case. Several tabs can match one folder and are returned in the order Rampart, KOR, Warband.
std::vector<ModTab> ModTabs::TabsFor(const std::string& gameFolder) const {
    struct Tab {
        ModTab tab;
        const CheckBox& on;
        const ComboBox& game;
    };
    std::string folder = Lower(gameFolder);
    std::vector<ModTab> tabs;
    for (Tab t : {Tab{ModTab::Rampart, frm_.chkRampartGame, frm_.cboRampartGame},
                  Tab{ModTab::KOR, frm_.chkKORGame, frm_.cboKORGame},
                  Tab{ModTab::Warband, frm_.chkWarbandGame, frm_.cboWarbandGame}})
        if (t.on.Value() == 1 && Lower(TabFolder(t.game)) == folder) tabs.push_back(t.tab);
    return tabs;
}

std::string ModTabs::ComString(ModTab tab) const {
    switch (tab) {
    case ModTab::Rampart:
        return RampartComString();
    case ModTab::KOR:
        return KORComString();
    case ModTab::Warband:
        return WarbandComString();
    }
    // Reached only for a value outside the three tabs, as is the base-flag fallback in DMFlags.
    return {};
}

double ModTabs::DMFlags(ModTab tab) const {
    switch (tab) {
    case ModTab::Rampart:
        return RampartDMFlags();
    case ModTab::KOR:
        return KORDMFlags();
    case ModTab::Warband:
        return WarbandDMFlags();
    }
    return dmFlags_();
}

std::vector<std::string> ModTabs::FileSettings(ModTab tab) const {
    switch (tab) {
    case ModTab::Rampart:
        return RampartFileSettings();
    case ModTab::KOR:
        return KORFileSettings();
    case ModTab::Warband:
        return WarbandFileSettings();
    }
    return {};
}

void ModTabs::chkKORCTF_Click() {
    bool on = frm_.chkKORCTF.Value() == 1;
    // The CTF flag boxes and the capture limit controls follow the tick. The refresh then adds or
    // drops the CTF bits from the shown total.
    for (CheckBox& c : frm_.chkKORCTFDMFlags)
        c.SetEnabled(on);
    frm_.txtKORCaptureLimit.SetEnabled(on);
    frm_.vsKORCaptureLimit.SetEnabled(on);
    frm_.lblCaptureLimit.SetEnabled(on);
    refreshDMFlags_();
}

// Clamps a number box and sets its spinner. Boxes not listed return untouched.
void ModTabs::CheckNumber(TextBox& box) {
    // Every branch either sets spin or returns, so spin is set by the time it is used at the end.
    ScrollBar* spin = nullptr;
    NumberRule rule{};
    if (&box == &frm_.txtRampartMaxTeamSize) {
        // The team size box has no fixed limit here, and its spinner decides. For example, "abc"
        // becomes "20" and the spinner goes to 20.
        box.SetText(NumberOr(box.Text(), "20"));
        double v = RoundHalfEven(ReadNumber(box.Text()).value_or(0));
        // The range test comes before the cast, because converting a double outside int's range is
        // undefined.
        bool fits = v >= -2147483648.0 && v <= 2147483647.0;
        // When the value does not fit or the spinner refuses it, the box shows the spinner's
        // current value instead.
        if (!fits || !frm_.vsRampartMaxTeamSize.SetValue(static_cast<int>(v)))
            box.SetText(std::to_string(frm_.vsRampartMaxTeamSize.Value()));
        return;
    }
    if (&box == &frm_.txtRampartMaxNumTeams) {
        spin = &frm_.vsRampartMaxNumTeams;
        rule = {"5",         5,
                kPositive,   kPositiveTitle,
                "5",         "The limit for the max number of teams allowed is 5",
                "Limit is 5"};
    } else if (&box == &frm_.txtMaxRunes) {
        spin = &frm_.vsMaxRunes;
        rule = {"20",           100,   kPositive,
                kPositiveTitle, "100", "The limit for the max number of powerups is 100",
                "Limit is 100"};
    } else if (&box == &frm_.txtRampartCountdown) {
        spin = &frm_.vsRampartCount;
        rule = {"5", 250, "", "", "250", "", ""};
    } else if (&box == &frm_.txtRampartCaptureLimit) {
        spin = &frm_.vsRampartCaptureLimit;
        rule = {"0", 250, "", "", "250", "", ""};
    } else if (&box == &frm_.txtRampartMaxDelay) {
        spin = &frm_.vsRampartMaxDelay;
        rule = {"30", 250, "", "", "250", "", ""};
    } else if (&box == &frm_.txtKORCaptureLimit) {
        spin = &frm_.vsKORCaptureLimit;
        rule = {"0", 250, "", "", "250", "", ""};
    } else {
        return;
    }
    // For example, maximum runes "150" becomes "100" with a message, "-3" becomes "0" with the
    // positive-value message, and a countdown of "300" silently becomes "250".
    box.SetText(NumberOr(box.Text(), rule.notNumber));
    double v = ReadNumber(box.Text()).value_or(0);
    if (v < 0) {
        box.SetText("0");
        if (*rule.belowMessage)
            r_.MsgBox(rule.belowMessage, MsgButtons::OK, MsgIcon::Information, rule.belowTitle);
    } else if (v > rule.limit) {
        box.SetText(rule.aboveText);
        if (*rule.aboveMessage)
            r_.MsgBox(rule.aboveMessage, MsgButtons::OK, MsgIcon::Information, rule.aboveTitle);
    }
    // The spinner gets the value rounded by RoundHalfEven, while the box keeps its text unless it
    // was clamped.
    spin->SetValue(static_cast<int>(RoundHalfEven(ReadNumber(box.Text()).value_or(0))));
}

void ModTabs::CheckLeftBox(TextBox& box) {
    // The flag is raised only for the check, so spinner changes made by the player's own clicks
    // still move the focus to the box.
    boxLeaving_ = true;
    CheckNumber(box);
    boxLeaving_ = false;
}

// Warband has no number boxes to check.
std::vector<TextBox*> ModTabs::NumberBoxes(ModTab tab) {
    switch (tab) {
    case ModTab::Rampart:
        return {
            &frm_.txtRampartMaxNumTeams, &frm_.txtRampartMaxTeamSize,  &frm_.txtMaxRunes,
            &frm_.txtRampartCountdown,   &frm_.txtRampartCaptureLimit, &frm_.txtRampartMaxDelay};
    case ModTab::KOR:
        return {&frm_.txtKORCaptureLimit};
    case ModTab::Warband:
        return {};
    }
    return {};
}

void ModTabs::CheckNumbers() {
    // Checks every tab's boxes, whether or not the tab applies to a launch.
    for (ModTab tab : {ModTab::Rampart, ModTab::KOR, ModTab::Warband})
        for (TextBox* box : NumberBoxes(tab))
            CheckLeftBox(*box);
}

void ModTabs::CheckNumbersFor(const std::string& gameFolder) {
    // Checks only the tabs that apply to the given game folder.
    for (ModTab tab : TabsFor(gameFolder))
        for (TextBox* box : NumberBoxes(tab))
            CheckLeftBox(*box);
}

void ModTabs::EditFile(const ComboBox& game, const TextBox& name, const char* extension) {
    // For example, folder " rampart " with name "motd" and ".txt" gives rampart\motd.txt. The KOR
    // map file button passes no extension.
    std::string path = TabFolder(game) + "\\" + name.Text() + extension;
    r_.EnsureFile(path);
    r_.OpenTextFile(path);
}

void ModTabs::Wire() {
    struct Pair {
        TextBox& text;
        ScrollBar& spin;
    };
    for (Pair p : {Pair{frm_.txtRampartMaxTeamSize, frm_.vsRampartMaxTeamSize},
                   Pair{frm_.txtRampartMaxNumTeams, frm_.vsRampartMaxNumTeams},
                   Pair{frm_.txtMaxRunes, frm_.vsMaxRunes},
                   Pair{frm_.txtRampartCountdown, frm_.vsRampartCount},
                   Pair{frm_.txtRampartCaptureLimit, frm_.vsRampartCaptureLimit},
                   Pair{frm_.txtRampartMaxDelay, frm_.vsRampartMaxDelay},
                   Pair{frm_.txtKORCaptureLimit, frm_.vsKORCaptureLimit}}) {
        // The pairs hold references to the form's controls, so these pointers stay valid after the
        // loop's copies end.
        TextBox* text = &p.text;
        ScrollBar* spin = &p.spin;
        // The check sets the spinner, whose change must not pull the focus back into the box
        // the player just left.
        text->LostFocus = [this, text] { CheckLeftBox(*text); };
        spin->Change = [this, text, spin] {
            // The box takes the spinner's value. Focus moves to the box only when the change does
            // not come from CheckLeftBox.
            r_.DoEvents();
            text->SetText(std::to_string(spin->Value()));
            if (!boxLeaving_) frm_.SetFocus(*text);
        };
    }
    // Every flag box, the CTF ones included, refreshes the shown flag total.
    for (CheckBox& c : frm_.chkRampartDMFlags)
        c.Click = refreshDMFlags_;
    for (CheckBox& c : frm_.chkKORDMFlags)
        c.Click = refreshDMFlags_;
    for (CheckBox& c : frm_.chkKORCTFDMFlags)
        c.Click = refreshDMFlags_;
    frm_.chkKORCTF.Click = [this] { chkKORCTF_Click(); };
    // The file names reach the game inside quotes: what would end them is refused as typed.
    for (TextBox* box : {&frm_.txtRampMOTD, &frm_.txtRampMap, &frm_.txtKOR_MOTD,
                         &frm_.txtKOR_MapFile, &frm_.txtWarMOTD, &frm_.txtWar_MapsFile})
        box->LostFocus = [this, box] {
            std::string unsafe = UnsafeInValue(box->Text());
            // A clean name does nothing. Otherwise the message names what was found and the focus
            // returns to the box.
            if (unsafe.empty()) return;
            r_.MsgBox(UnsafeValueText("file name", unsafe), MsgButtons::OK, MsgIcon::Information,
                      kUnsafeValueTitle);
            frm_.SetFocus(*box);
        };

    struct EditButton {
        Button& button;
        ComboBox& game;
        TextBox& name;
        const char* extension;
    };
    for (EditButton e :
         {EditButton{frm_.cmbRampEditMOTD, frm_.cboRampartGame, frm_.txtRampMOTD, ".txt"},
          EditButton{frm_.cmdRampEditMaps, frm_.cboRampartGame, frm_.txtRampMap, ".txt"},
          EditButton{frm_.cmdKOR_EditMOTD, frm_.cboKORGame, frm_.txtKOR_MOTD, ".txt"},
          EditButton{frm_.cmdMAP_EditMaps, frm_.cboKORGame, frm_.txtKOR_MapFile, ""},
          EditButton{frm_.cmdWar_EditMOTD, frm_.cboWarbandGame, frm_.txtWarMOTD, ".txt"},
          EditButton{frm_.cmdWar_EditMaps, frm_.cboWarbandGame, frm_.txtWar_MapsFile, ".txt"}}) {
        // These are pointers to the form's controls rather than the list's temporaries, so each
        // button keeps its own folder box, name box and extension.
        const ComboBox* game = &e.game;
        const TextBox* name = &e.name;
        const char* ext = e.extension;
        e.button.Click = [this, game, name, ext] { EditFile(*game, *name, ext); };
    }
}

} // namespace vel
