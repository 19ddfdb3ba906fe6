/*
 * Keeps the main window's multiplayer panel consistent. Switching multiplayer on or off, choosing
 * Host or Join, and leaving the limit, password and host-name boxes each enable, caption or
 * correct the controls that depend on them. Wire attaches these handlers to the window's controls.
 * The limit boxes and their spinners write to each other, and boxLeaving_ stops a spinner change
 * caused by a box's own check from pulling the focus back. Host names are checked against what the
 * chosen mode sends to the game, and accepted ones go to the top of a five-entry history in the
 * combo box.
 */
#include "launch/multiplayer_panel.h"

#include "core/console_value.h"
#include "core/shared_routines.h"
#include "core/text.h"
#include "launch/deathmatch_flags.h"
#include "launch/launch_request.h"

#include <functional>
#include <vector>

namespace vel {

namespace {
// True while Host is chosen and the multiplayer box is ticked; only then does a spinner change
// move the focus into its box.
bool HostMode(const FrmMain& f) {
    return f.optHost[0].Value() && f.chkMPOptions.Value() == 1;
}

// Spinners take whole numbers, so the box's value goes through RoundHalfEven before the cast.
int SpinnerValue(double v) {
    return static_cast<int>(RoundHalfEven(v));
}
} // namespace

void MultiplayerPanel::SetEnabled(std::initializer_list<Control*> controls, bool on) {
    for (Control* c : controls)
        c->SetEnabled(on);
}

// Enables or greys the whole server group: server type, player count, the two limits and the
// deathmatch flags.
void MultiplayerPanel::SetServerControls(bool on) {
    SetEnabled({&frm_.ServeTypeFrame, &frm_.DedicatedServer, &frm_.ListenServer,
                &frm_.txtMaxPlayers, &frm_.MaxPlayScroll, &frm_.PlayLabel, &frm_.FragLabel,
                &frm_.FragScroll, &frm_.txtFrag, &frm_.TimeLabel, &frm_.txtTime, &frm_.TimeScroll,
                &frm_.fraDeathmatchFlags},
               on);
    for (CheckBox& c : frm_.chkDMFlag)
        c.SetEnabled(on);
    frm_.chkExtraDMFlag.SetEnabled(on);
    // The extra value's box follows its own check box while the flags are usable.
    if (on)
        flags_.chkExtraDMFlag_Click();
    else
        frm_.txtExtraDMFlag.SetEnabled(false);
}

void MultiplayerPanel::SetMapControls(bool on) {
    SetEnabled({&frm_.fraMapName, &frm_.cboMapName, &frm_.cmdRenameMap, &frm_.cmdDeleteMap,
                &frm_.cmdInsertMap},
               on);
}

// With Val false the game-type tab goes back to its first page before it is greyed, and the Run
// button reads Run Quake2. With Val true and Join chosen, Start_Game(false) greys the server and
// map controls. In every other case the server and host controls follow Val, and the map controls
// are left usable.
void MultiplayerPanel::MultiPlayer(bool Val) {
    if (!Val) frm_.tabGameType.Select(0);
    frm_.tabGameType.SetEnabled(Val);
    if (Val && frm_.optHost[1].Value()) {
        Start_Game(false);
    } else {
        SetServerControls(Val);
        frm_.MPSetings.SetEnabled(Val);
        SetEnabled({&frm_.HostFrame, &frm_.lblHostMessage, &frm_.cboHostName, &frm_.optHost[0],
                    &frm_.optHost[1], &frm_.cmdAddressBook},
                   Val);
        SetMapControls(true);
    }
    if (!Val)
        frm_.cmdRun_Quake.SetCaption("Run &Quake2");
    else
        frm_.cmdRun_Quake.SetCaption(frm_.optHost[0].Value() ? "Host &Game" : "Join &Game");
    SetEnabled({&frm_.cmdClearHost, &frm_.chkPassword, &frm_.fraPassword}, Val);
    // The password box is usable only when the panel is on and Password is ticked.
    frm_.txtPassword.SetEnabled(frm_.chkPassword.Value() == 1 && Val);
}

// Val is true for Host. The address book and host controls are always usable, while the server and
// map settings are usable only when hosting.
void MultiplayerPanel::Start_Game(bool Val) {
    frm_.cmdAddressBook.SetEnabled(true);
    SetServerControls(Val);
    SetMapControls(Val);
    SetEnabled({&frm_.MPSetings, &frm_.HostFrame, &frm_.lblHostMessage, &frm_.cboHostName,
                &frm_.optHost[0], &frm_.optHost[1]},
               true);
    frm_.cmdRun_Quake.SetCaption(Val ? "Host &Game" : "Join &Game");
}

// The text passes through NumberOr with 8 as its fallback. Above 256 it becomes 256 and below 2 it
// becomes 2, each with a box saying why. For example "1.5" is below 2 but not 1, so it gets the
// no-players message and becomes 2. The spinner is then set from the box's final text.
void MultiplayerPanel::txtMaxPlayers_LostFocus() {
    TextBox& box = frm_.txtMaxPlayers;
    box.SetText(NumberOr(box.Text(), "8"));
    double v = ReadNumber(box.Text()).value_or(0);
    if (v > 256) {
        r_.MsgBox("Sorry, you can't have more that 256 players on Quake2", MsgButtons::OK,
                  MsgIcon::Information, "Max Players is  256");
        box.SetText("256");
    } else if (v == 1) {
        r_.MsgBox("Don't be a fool, you can't have a multiplayer game of \r\nQuake2 by yourself",
                  MsgButtons::OK, MsgIcon::Information, "Multiplayer With One Person?");
        box.SetText("2");
    } else if (v < 2) {
        r_.MsgBox("Don't be a fool, you can't have a multiplayer game of \r\nQuake2 without any "
                  "players",
                  MsgButtons::OK, MsgIcon::Information, "Multiplayer With No Players?");
        box.SetText("2");
    }
    frm_.MaxPlayScroll.SetValue(SpinnerValue(ReadNumber(box.Text()).value_or(0)));
}

// Shared by txtFrag and txtTime, told apart by address: the frag box drives FragScroll and any
// other box drives TimeScroll. The text passes through NumberOr with 0 as its fallback, and a
// negative value is told and reset to 0.
void MultiplayerPanel::LimitLostFocus(TextBox& box) {
    bool frag = &box == &frm_.txtFrag;
    ScrollBar& spin = frag ? frm_.FragScroll : frm_.TimeScroll;
    box.SetText(NumberOr(box.Text(), "0"));
    double v = ReadNumber(box.Text()).value_or(0);
    if (v < 0) {
        if (frag)
            r_.MsgBox("With a negative fraglimit, the first player\r\n on a level will atomaticly "
                      "win \r\nand you don't want that",
                      MsgButtons::OK, MsgIcon::Information, "Fraglimint must be positive");
        else
            r_.MsgBox("If the time limit is negative then \r\nthe levels will just cycle with no "
                      "time for a\r\ngame in between",
                      MsgButtons::OK, MsgIcon::Information, "Only use positive time limits");
        box.SetText("0");
        v = 0;
    }
    // Above 32767 only the box text is capped and the spinner is left as it is; otherwise the
    // spinner takes the rounded value.
    if (v > 32767)
        box.SetText("32767");
    else
        spin.SetValue(SpinnerValue(v));
}

// The partner box is found by the spinner's address; any spinner other than MaxPlayScroll or
// FragScroll is taken as TimeScroll.
void MultiplayerPanel::SpinnerChange(ScrollBar& spin) {
    TextBox& box = &spin == &frm_.MaxPlayScroll ? frm_.txtMaxPlayers
                   : &spin == &frm_.FragScroll  ? frm_.txtFrag
                                                : frm_.txtTime;
    // When hosting, moving the frag or time spinner re-enables the settings frame and its box, and
    // the box takes the spinner's value.
    if (HostMode(frm_)) {
        if (&spin != &frm_.MaxPlayScroll) {
            frm_.MPSetings.SetEnabled(true);
            box.SetEnabled(true);
        }
        box.SetText(std::to_string(spin.Value()));
        // A change caused by the box's own focus-loss check must not send the focus back to the
        // box just left.
        if (!boxLeaving_) frm_.SetFocus(box);
    } else {
        // When not hosting, the spinner greys itself and still copies its value into the box.
        spin.SetEnabled(false);
        box.SetText(std::to_string(spin.Value()));
    }
}

void MultiplayerPanel::txtPassword_LostFocus() {
    // Greyed by unticking Password, the box holds no password the game gets.
    if (!frm_.txtPassword.Enabled()) return;
    // The password is stored trimmed. It is refused, with the focus returned to the box, if it has
    // a blank inside, a character ValidMapName rejects, or anything UnsafeInValue reports.
    std::string text = Trim(frm_.txtPassword.Text());
    frm_.txtPassword.SetText(text);
    if (text.find(' ') != std::string::npos || !ValidMapName(text) ||
        !UnsafeInValue(text).empty()) {
        r_.MsgBox(text + " is not a valid password!", MsgButtons::OK, MsgIcon::Information,
                  "Not A Valid Password!");
        frm_.SetFocus(frm_.txtPassword);
    }
}

// Returns true when refused, after a message box and with the focus put back in box.
bool MultiplayerPanel::RefusedAsUnsafe(const std::string& text, Control& box,
                                       const std::string& what) {
    // Joining, the text is the address the game connects to once started.
    const bool joining = frm_.optHost[1].Value();
    // The test depends on the mode: when joining, the text is checked as part of the start
    // command; when hosting, as a console value.
    std::string unsafe = joining ? UnsafeInStartCommand(text) : UnsafeInValue(text);
    // Hosting, it is the server's name as well.
    std::string told = !unsafe.empty() ? UnsafeValueText(what, unsafe)
                       : joining       ? std::string()
                                       : ServerInfoRefusal(what, text);
    // If nothing is unsafe, a join is accepted as it stands, while a host name still goes through
    // ServerInfoRefusal, and any text it returns refuses the name.
    if (told.empty()) return false;
    r_.MsgBox(told, MsgButtons::OK, MsgIcon::Information, kUnsafeValueTitle);
    frm_.SetFocus(box);
    return true;
}

bool MultiplayerPanel::JoiningAnAlias(const std::string& host) const {
    return frm_.optHost[1].Value() && IsAlias(host, book_);
}

std::string MultiplayerPanel::HostNameAsMeant() const {
    const std::string& host = frm_.cboHostName.Text();
    // Joining, an alias keeps the blanks the book holds it with, or the book would no longer
    // know it and the game would be sent to the alias itself.
    return JoiningAnAlias(host) ? host : Trim(host);
}

bool MultiplayerPanel::HostNameRefused(const std::string& host) {
    // Joining, an alias of the book never reaches the game: its address does, cleaned.
    if (JoiningAnAlias(host)) return false;
    return RefusedAsUnsafe(host, frm_.cboHostName, "host name");
}

void MultiplayerPanel::SwitchMode(bool host) {
    frm_.lblHostMessage.SetCaption(host ? "Host A Game As" : "Join A Game At");
    Start_Game(host);
    // Loading (the cover at start-up, a greyed window for a profile) sets the mode before the
    // name; a box with the focus is checked as it is left; going back checks nothing.
    if (switchingBack_ || frm_.fraCover.Visible() || !frm_.Enabled() ||
        frm_.ActiveControl() == &frm_.cboHostName)
        return;
    // A name the new mode cannot use is told, and the mode goes back to where it served: held
    // in the new one, the name would keep the player from switching back.
    if (!HostNameRefused(HostNameAsMeant())) return;
    // The index picks the option opposite the one just chosen, since optHost[0] is Host. If
    // setting it fires its Click, the SwitchMode call this re-enters sees switchingBack_ and only
    // updates the panel.
    switchingBack_ = true;
    frm_.optHost[host ? 1 : 0].SetValue(true);
    switchingBack_ = false;
}

// The clear button's tooltip tells what a click will do: clear the present name, or restore the
// one saved by the last clear. There is no tooltip when there is nothing to restore.
void MultiplayerPanel::cboHostName_Change() {
    if (!frm_.cboHostName.Text().empty())
        frm_.cmdClearHost.SetToolTipText("Clear the host name");
    else if (!g_.OldcboHostName.empty())
        frm_.cmdClearHost.SetToolTipText("Restore the host name to '" + g_.OldcboHostName + "'");
    else
        frm_.cmdClearHost.SetToolTipText("");
}

// Toggles: a present name is saved in g_.OldcboHostName and cleared, and an empty box gets the
// saved name back, which may itself be empty.
void MultiplayerPanel::cmdClearHost_Click() {
    if (!frm_.cboHostName.Text().empty()) {
        g_.OldcboHostName = frm_.cboHostName.Text();
        frm_.cboHostName.SetText("");
    } else {
        frm_.cboHostName.SetText(g_.OldcboHostName);
    }
    frm_.SetFocus(frm_.cboHostName);
}

// Clicking the label acts as ticking Password. The box's Click handler is called explicitly, and
// that is what enables txtPassword; events are then pumped before the focus moves into it.
void MultiplayerPanel::lblPasswrdClick_Click() {
    frm_.chkPassword.SetValue(1);
    if (frm_.chkPassword.Click) frm_.chkPassword.Click();
    r_.DoEvents();
    frm_.SetFocus(frm_.txtPassword);
}

// Moves the typed host to the head of a list of at most five entries, matching case-insensitively
// but keeping the typed spelling; empty entries are dropped.
void MultiplayerPanel::CheckHost() {
    ComboBox& combo = frm_.cboHostName;
    std::string host = combo.Text();
    if (host.empty()) return;
    std::vector<std::string> items = combo.Items();
    std::vector<std::string> rest;
    int listed = -1;
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        if (EqualIgnoringCase(items[i], host)) {
            listed = i;
            break;
        }
    std::vector<std::string> result;
    // If the host is not listed, it goes before every item, so the first four non-empty items
    // follow it.
    if (listed < 0) {
        rest.push_back(host);
        rest.insert(rest.end(), items.begin(), items.end());
    } else {
        // If the host is listed, the match is removed only when it lies within the first five
        // items. For example, items a,b,c,d,e,X with host x give x,a,b,c,d.
        int firstFive = -1;
        for (int i = 0; i < static_cast<int>(items.size()) && i < 5; ++i)
            if (EqualIgnoringCase(items[i], host)) {
                firstFive = i;
                break;
            }
        if (firstFive >= 0) items.erase(items.begin() + firstFive);
        result.push_back(host);
        rest = items;
    }
    for (const std::string& s : rest)
        if (!s.empty() && result.size() < 5) result.push_back(s);
    combo.Clear();
    combo.AddItems(result);
    // The host text is set again after the list is rebuilt, so the box shows it as typed.
    combo.SetText(host);
}

void MultiplayerPanel::Wire() {
    // Ticking or unticking multiplayer reapplies the panel, then returns the game-type tab to its
    // first page once pending events have run.
    frm_.chkMPOptions.Click = [this] {
        MultiPlayer(frm_.chkMPOptions.Value() == 1);
        r_.DoEvents();
        frm_.tabGameType.Select(0);
    };
    frm_.optHost[0].Click = [this] { SwitchMode(true); };
    frm_.optHost[1].Click = [this] { SwitchMode(false); };
    frm_.DedicatedServer.Click = [this] { frm_.optHost[0].SetValue(true); };
    frm_.ListenServer.Click = [this] { frm_.optHost[1].SetEnabled(true); };
    frm_.chkPassword.Click = [this] { frm_.txtPassword.SetEnabled(frm_.chkPassword.Value() == 1); };
    frm_.lblPasswrdClick.Click = [this] { lblPasswrdClick_Click(); };
    frm_.txtPassword.LostFocus = [this] { txtPassword_LostFocus(); };
    // The check sets the box's spinner, whose change would pull the focus back into the box
    // the player just left: the keys typed next would land there.
    auto leaving = [this](std::function<void()> check) {
        return [this, check] {
            boxLeaving_ = true;
            check();
            boxLeaving_ = false;
        };
    };
    frm_.txtMaxPlayers.LostFocus = leaving([this] { txtMaxPlayers_LostFocus(); });
    frm_.txtFrag.LostFocus = leaving([this] { LimitLostFocus(frm_.txtFrag); });
    frm_.txtTime.LostFocus = leaving([this] { LimitLostFocus(frm_.txtTime); });
    for (ScrollBar* s : {&frm_.MaxPlayScroll, &frm_.FragScroll, &frm_.TimeScroll})
        s->Change = [this, s] { SpinnerChange(*s); };
    frm_.cboHostName.Change = [this] { cboHostName_Change(); };
    // Leaving the host box normalises the name the way the mode reads it and refuses it if the
    // mode cannot use it. Only an accepted name is recorded in the history.
    frm_.cboHostName.LostFocus = [this] {
        std::string host = HostNameAsMeant();
        frm_.cboHostName.SetText(host);
        if (HostNameRefused(host)) return;
        CheckHost();
    };
    frm_.cmdClearHost.Click = [this] { cmdClearHost_Click(); };
}

} // namespace vel
