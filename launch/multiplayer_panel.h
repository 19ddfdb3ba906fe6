#pragma once
// The multiplayer panel: host, join or single player, the three limits, the password and the
// host-name history.

#include "core/frm_main.h"
#include "core/globals.h"
#include "core/routines.h"

namespace vel {

class DeathmatchFlags;

class MultiplayerPanel {
  public:
    MultiplayerPanel(FrmMain& frm, Globals& g, Routines& r, DeathmatchFlags& flags,
                     const AddressBook& book)
        : frm_(frm), g_(g), r_(r), flags_(flags), book_(book) {}

    void MultiPlayer(bool Val);
    void Start_Game(bool Val);
    void CheckHost();

    void txtMaxPlayers_LostFocus();
    // txtFrag and txtTime share one check with their own messages.
    void LimitLostFocus(TextBox& box);
    void SpinnerChange(ScrollBar& spin);
    void txtPassword_LostFocus();
    void cboHostName_Change();
    void cmdClearHost_Click();
    void lblPasswrdClick_Click();

    void Wire();

  private:
    // A typed value that would end its console word is refused with a box, the focus back in it.
    bool RefusedAsUnsafe(const std::string& text, Control& box, const std::string& what);
    // The host name as the mode reads it: trimmed, but for an alias of the book when joining.
    std::string HostNameAsMeant() const;
    // Refuses a host name the mode cannot use, with its box.
    bool HostNameRefused(const std::string& host);
    // Host or Join chosen: a name typed in the other mode was checked for that mode only.
    void SwitchMode(bool host);
    // Joining, the host name is an alias of the book.
    bool JoiningAnAlias(const std::string& host) const;
    void SetEnabled(std::initializer_list<Control*> controls, bool on);
    void SetServerControls(bool on);
    void SetMapControls(bool on);

    FrmMain& frm_;
    Globals& g_;
    Routines& r_;
    DeathmatchFlags& flags_;
    const AddressBook& book_;
    bool switchingBack_ = false;
    // While a limit box's focus-loss check runs.
    bool boxLeaving_ = false;
};

} // namespace vel
