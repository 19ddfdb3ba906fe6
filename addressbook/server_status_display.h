#pragma once
// Server status where the player keeps and types addresses: beside each alias of the address
// book and its details, and in the tooltip of the main window's host name box when joining.
// Only those addresses are ever asked, and only while the book is open or the player types.

#include "addressbook/address_book_forms.h"
#include "addressbook/server_status_client.h"
#include "core/frm_main.h"
#include "core/globals.h"
#include "core/routines.h"

#include <map>
#include <memory>
#include <string>

namespace vel {

class ServerStatusDisplay {
  public:
    // Quiet time after the last change of the host name box before it is asked.
    static constexpr std::int64_t kTypingPauseMs = 700;

    ServerStatusDisplay(FrmAddressBook& form, FrmMain& frm, AddressBook& book, Routines& r);
    ~ServerStatusDisplay();

    // Without a network nothing is ever asked.
    void Connect(StatusNetwork& net);

    // Every entry asked anew (the book opens, or Refresh).
    void Refresh();
    // Entries were added, removed or changed: the lines follow, new addresses are asked.
    void BookChanged();
    // The selected entry's details.
    void ShowSelected();
    // The host name box took the entry's alias for joining.
    void Joined(int entry);

  private:
    struct Known {
        bool pending = true;
        int ticket = 0;
        ServerStatus status;
    };
    void Ask(const std::string& address);
    void Log(const std::string& address, const ServerStatus& s);
    void Answered(const std::string& address, const ServerStatus& s);
    void ShowLines();
    void HostChanged();
    void ShowHost();
    std::string HostAddress() const;

    FrmAddressBook& form_;
    FrmMain& frm_;
    AddressBook& book_;
    Routines& r_;
    std::unique_ptr<ServerStatusClient> client_;
    // The last answer for each address text, as the player wrote it.
    std::map<std::string, Known> known_;
    std::string hostAddress_; // what the host name box stands for
    int hostTicket_ = 0;
    bool leavingHost_ = false; // the box's own focus-loss handler is running
    ServerStatus hostStatus_;
};

} // namespace vel
