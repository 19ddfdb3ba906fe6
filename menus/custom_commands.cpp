/*
 * Builds the ">" button's insert-command popup from three parts: the two fixed commands, the main
 * window's custom command items and the exec submenu owned by ConfigFiles. A chosen command is
 * appended to the additional parameters box, which also keeps a short history of typed lines. The
 * edit window works on a copy of the custom captions in its list. Only OK writes that copy back to
 * the menu items and to g_.UserCommandCount, and every other method reads that count as the number
 * of live custom items. The constructor builds the tree, and Wire must run before any handler
 * fires.
 */
#include "menus/custom_commands.h"

#include "core/shared_routines.h"
#include "core/text.h"

namespace vel {

namespace {
// Counts the newest entry, so at most four older lines are kept behind it.
constexpr int kHistorySize = 5;
} // namespace

CustomCommands::CustomCommands(FrmMain& frm, Globals& g, Routines& r, ConfigFiles& configs)
    : frm_(frm), g_(g), r_(r), configs_(configs) {
    mnuRMB_InsertCom.SetCaption("mnuRMB_InsertCom");
    mnuRMB_InsertCom.SetVisible(false);
    // The exec submenu belongs to configs_ and is refilled by it each time the popup opens.
    mnuRMB_InsertCom.children = {&mnuRMB_AdidCom, &mnuRMB_UserComHead, &configs_.mnuRMB_exec};
    mnuRMB_AdidCom.SetCaption("Insert Command");
    // One caption for each element of mnuRMB_AdidComSub, which the header declares with two
    // elements.
    const char* fixed[] = {"+set logfile 1", "+set cheats 1"};
    for (size_t i = 0; i < mnuRMB_AdidComSub.size(); ++i) {
        mnuRMB_AdidComSub[i].SetName("mnuRMB_AdidComSub(" + std::to_string(i) + ")");
        mnuRMB_AdidComSub[i].SetCaption(fixed[i]);
        mnuRMB_AdidCom.children.push_back(&mnuRMB_AdidComSub[i]);
    }
    mnuRMB_UserComHead.SetCaption("Insert Custom");
    mnuRMB_EditUserCom.SetCaption("Edit Custom Comands...");
    mnuRMBspace6.SetCaption("-");
    mnuRMB_UserComHead.children = {&mnuRMB_EditUserCom, &mnuRMBspace6};
    // Every custom item of the main window is attached, including hidden ones. cmdOK_Click decides
    // which are visible.
    for (MenuItem& item : frm_.mnuRMB_UserCom)
        mnuRMB_UserComHead.children.push_back(&item);
}

// The handlers capture this and references to member items, so the object must not move after
// Wire.
void CustomCommands::Wire() {
    frm_.cmdInsertCommand.Click = [this] { cmdInsertCommand_Click(); };
    frm_.cboAddidCommand.LostFocus = [this] { cboAddidCommand_LostFocus(); };
    for (MenuItem& item : mnuRMB_AdidComSub)
        item.Click = [this, &item] { InsertCommand(item.Caption()); };
    for (MenuItem& item : frm_.mnuRMB_UserCom)
        item.Click = [this, &item] { InsertCommand(item.Caption()); };
    mnuRMB_EditUserCom.Click = [this] { EditUserCommands(); };

    FrmEditUser& w = frmEditUser;
    // Clicking, entering or leaving the list each recalculate whether Remove is enabled.
    for (Handler* h : {&w.lstUserMenu.Click, &w.lstUserMenu.GotFocus, &w.lstUserMenu.LostFocus})
        *h = [this] { UpdateRemove(); };
    w.cmdAdd.Click = [this] { cmdAdd_Click(); };
    w.cmdRemove.Click = [this] { cmdRemove_Click(); };
    w.cmdClearAll.Click = [this] { cmdClearAll_Click(); };
    w.cmdOK.Click = [this] { cmdOK_Click(); };
    w.cmdCancel.Click = [this] { cmdCancel_Click(); };
}

void CustomCommands::cmdInsertCommand_Click() {
    MenuItem& first = frm_.mnuRMB_UserCom[0];
    // With no custom commands, the first item becomes a visible, disabled placeholder. Otherwise
    // it only needs re-enabling, because its caption was set by cmdOK_Click.
    if (g_.UserCommandCount > 0) {
        first.SetEnabled(true);
    } else {
        first.SetEnabled(false);
        first.SetVisible(true);
        first.SetCaption("No Custom Commands");
    }
    // The exec lists are rebuilt before each popup, so they follow the current config files.
    configs_.AddExecConfigs();
    configs_.AddExecPatchConfigs();
    frm_.SetFocus(frm_.cboAddidCommand);
    r_.platform().dialogs.PopupMenu(mnuRMB_InsertCom, &frm_.cmdInsertCommand);
}

// HoldsCommand decides what counts as already present. A blank box is replaced by the command, and
// otherwise the command follows after one space. For example, "+map q2dm1" becomes "+map q2dm1
// +set cheats 1".
void CustomCommands::InsertCommand(const std::string& command) {
    const std::string& text = frm_.cboAddidCommand.Text();
    if (HoldsCommand(text, command)) {
        r_.MsgBox("'" + command + "' is already in the command line", MsgButtons::OK,
                  MsgIcon::Information, "Already in command line");
        return;
    }
    frm_.cboAddidCommand.SetText(Trim(text).empty() ? command : text + " " + command);
}

// Puts a new, non-empty line at the front of the box's list. A line matching an entry without
// regard to case changes nothing. For example, items a,b,c,d,e with text f become f,a,b,c,d, and e
// drops off.
void CustomCommands::CheckPatchName() {
    ComboBox& box = frm_.cboAddidCommand;
    std::string text = box.Text();
    if (text.empty()) return;
    for (const std::string& entry : box.Items())
        if (EqualIgnoringCase(entry, text)) return;
    std::vector<std::string> history{text};
    for (const std::string& entry : box.Items()) {
        if (history.size() == kHistorySize) break;
        history.push_back(entry);
    }
    box.SetItems(std::move(history));
    // The text is set again after the list is replaced, so the box still shows the line just
    // typed.
    box.SetText(text);
}

void CustomCommands::cboAddidCommand_LostFocus() {
    // Trimming first means " x " and "x" are saved as the same history entry.
    frm_.cboAddidCommand.SetText(Trim(frm_.cboAddidCommand.Text()));
    CheckPatchName();
}

// The list is filled from the first UserCommandCount captions, so edits stay local until OK.
void CustomCommands::EditUserCommands() {
    r_.WriteLog("Editing user menu...");
    ListBox& list = frmEditUser.lstUserMenu;
    list.Clear();
    for (int i = 0; i < g_.UserCommandCount; ++i)
        list.AddItem(frm_.mnuRMB_UserCom[static_cast<size_t>(i)].Caption());
    UpdateRemove();
    r_.platform().dialogs.ShowForm(frmEditUser, true);
}

// ListIndex is below zero when nothing is selected.
void CustomCommands::UpdateRemove() {
    frmEditUser.cmdRemove.SetEnabled(frmEditUser.lstUserMenu.ListIndex() >= 0);
}

void CustomCommands::cmdAdd_Click() {
    r_.WriteLog("\tadding user menu item...");
    ListBox& list = frmEditUser.lstUserMenu;
    // The test passes once the list already holds kUserCommandItems entries, so the count shown in
    // the message equals that limit.
    if (list.ListCount() > kUserCommandItems - 1) {
        r_.MsgBox("Sorry only " + std::to_string(list.ListCount()) + " user commands allowed",
                  MsgButtons::OK, MsgIcon::Information, "Maximum user commands");
        return;
    }
    // Asks again after each duplicate, which is matched without regard to case. An empty answer
    // ends the loop without adding anything.
    for (;;) {
        std::string command = r_.platform().dialogs.InputBox(
            "Enter command to be added to the commands popup menu", "Enter command", "");
        if (command.empty()) return;
        bool known = false;
        for (const std::string& entry : list.Items())
            known = known || EqualIgnoringCase(entry, command);
        if (!known) {
            list.AddItem(command);
            UpdateRemove();
            return;
        }
        r_.MsgBox("Command '" + command + "' already in user command menu", MsgButtons::OK,
                  MsgIcon::None);
    }
}

void CustomCommands::cmdRemove_Click() {
    ListBox& list = frmEditUser.lstUserMenu;
    if (list.ListIndex() < 0) {
        r_.MsgBox("You must select a command to remove", MsgButtons::OK, MsgIcon::Information,
                  "Nothing Selected!");
        return;
    }
    std::string command = list.Text();
    // Anything but Yes leaves the list untouched. The log line is written only after the item is
    // gone.
    if (r_.MsgBox("Are you sure you want to remove\r\n" + command + " ?", MsgButtons::YesNo,
                  MsgIcon::Question, "Remove " + command + "?") != MsgAnswer::Yes)
        return;
    list.RemoveItem(list.ListIndex());
    r_.WriteLog("\tremoving user menu item...");
    UpdateRemove();
}

void CustomCommands::cmdClearAll_Click() {
    ListBox& list = frmEditUser.lstUserMenu;
    // An empty list returns at once, without asking.
    if (list.ListCount() == 0) return;
    if (r_.MsgBox("Clear all user commands!\r\nAre you sure?", MsgButtons::YesNo, MsgIcon::Question,
                  "Clear All User Commands?") != MsgAnswer::Yes)
        return;
    list.Clear();
    r_.WriteLog("\tclearing user menu...");
    UpdateRemove();
}

void CustomCommands::cmdOK_Click() {
    r_.WriteLog("...Changes accepted");
    ListBox& list = frmEditUser.lstUserMenu;
    g_.UserCommandCount = list.ListCount();
    // Every item is hidden first, so items beyond the new count disappear. The first count items
    // then take the list's captions in order. With a count of zero all are hidden, and
    // cmdInsertCommand_Click shows the first one again as the placeholder.
    for (MenuItem& item : frm_.mnuRMB_UserCom)
        item.SetVisible(false);
    for (int i = 0; i < list.ListCount(); ++i) {
        MenuItem& item = frm_.mnuRMB_UserCom[static_cast<size_t>(i)];
        item.SetCaption(list.List(i));
        item.SetVisible(true);
    }
    r_.platform().dialogs.HideForm(frmEditUser);
}

// The edited list is dropped, and the next EditUserCommands reloads it from the menu captions.
void CustomCommands::cmdCancel_Click() {
    r_.WriteLog("...Changes canceled");
    r_.platform().dialogs.HideForm(frmEditUser);
}

} // namespace vel
