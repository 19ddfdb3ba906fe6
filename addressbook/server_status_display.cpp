/*
 * Shows server status beside the address book's entries and in the tooltip of the main window's
 * host name box, by asking a ServerStatusClient about each address and redrawing when answers come
 * back. Connect creates the client and chains the host box's handlers; until then client_ is null
 * and nothing is asked, though the lines and details are still drawn. known_ holds, per address
 * text, the ticket, whether it is still pending and the last answer. BookChanged asks only new
 * addresses, Refresh cancels and forgets them all first, and Answered stores a reply and redraws.
 * The host box keeps its own address and ticket apart from known_, and a book answer fills its
 * tooltip only while no host request of its own is outstanding.
 */
#include "addressbook/server_status_display.h"

#include "core/text.h"
#include "launch/launch_request.h"

namespace vel {

ServerStatusDisplay::ServerStatusDisplay(FrmAddressBook& form, FrmMain& frm, AddressBook& book,
                                         Routines& r)
    : form_(form), frm_(frm), book_(book), r_(r) {}

ServerStatusDisplay::~ServerStatusDisplay() = default;

void ServerStatusDisplay::Connect(StatusNetwork& net) {
    client_ = std::make_unique<ServerStatusClient>(net);
    // The multiplayer panel's handlers keep running; the status follows them. Choosing from the
    // box's list is a Click, and leaving the box may trim its text.
    for (Handler* slot :
         {&frm_.cboHostName.Change, &frm_.cboHostName.Click, &frm_.optHost[0].Click})
        *slot = [this, first = *slot] {
            // The earlier handler runs first, so HostChanged reads the box after the panel has
            // updated it; an empty handler is skipped.
            if (first) first();
            HostChanged();
        };
    // leavingHost_ is true only while the original focus-loss handler runs, so a Change it raises
    // by trimming the text still counts as typed in HostChanged, even when the box is no longer
    // the active control.
    frm_.cboHostName.LostFocus = [this, first = frm_.cboHostName.LostFocus] {
        leavingHost_ = true;
        if (first) first();
        leavingHost_ = false;
    };
}

void ServerStatusDisplay::Refresh() {
    // Pending tickets are cancelled before the map is emptied; an answer that still arrives for a
    // forgotten address finds no entry in Answered and only redraws.
    if (client_)
        for (const auto& [address, k] : known_)
            if (k.pending) client_->Cancel(k.ticket);
    known_.clear();
    // With known_ empty, every nonblank address in the shown slots is asked again.
    BookChanged();
}

void ServerStatusDisplay::BookChanged() {
    if (client_)
        for (int i = 0; i < book_.AddressCount && i < kAddressSlots; ++i) {
            const std::string& address = book_.entries[static_cast<size_t>(i)].Address;
            // Blank or whitespace-only addresses are never asked, and an address listed twice is
            // asked once because the second finds it in known_.
            if (!Trim(address).empty() && !known_.contains(address)) Ask(address);
        }
    ShowLines();
    ShowSelected();
}

void ServerStatusDisplay::Ask(const std::string& address) {
    // operator[] creates the entry if needed, and resetting it to Known{} marks it pending with no
    // old status before the request goes out.
    Known& k = known_[address];
    k = Known{};
    k.ticket =
        client_->Ask(address, [this, address](const ServerStatus& s) { Answered(address, s); });
}

void ServerStatusDisplay::Log(const std::string& address, const ServerStatus& s) {
    r_.WriteLog("\tstatus of " + address + ": " + StatusSummary(s));
}

void ServerStatusDisplay::Answered(const std::string& address, const ServerStatus& s) {
    Log(address, s);
    // The entry may be gone after Refresh; the answer is then still logged and may still serve the
    // host box below.
    auto it = known_.find(address);
    if (it != known_.end()) {
        it->second.pending = false;
        it->second.status = s;
    }
    ShowLines();
    ShowSelected();
    // The host tooltip takes a book answer only for its own address and when it has no request of
    // its own, as after Joined found that entry still pending.
    if (address == hostAddress_ && hostTicket_ == 0) {
        hostStatus_ = s;
        ShowHost();
    }
}

void ServerStatusDisplay::ShowLines() {
    std::vector<std::string> lines;
    // One line per shown entry in book order keeps lstStatus rows beside lstName rows; an address
    // not in known_, such as a blank one, gets an empty line.
    for (int i = 0; i < book_.AddressCount && i < kAddressSlots; ++i) {
        auto it = known_.find(book_.entries[static_cast<size_t>(i)].Address);
        if (it == known_.end())
            lines.emplace_back();
        else
            lines.push_back(it->second.pending ? "..." : StatusBrief(it->second.status));
    }
    // The list is replaced only when some line differs, so an answer that changes no line leaves
    // it untouched.
    if (lines != form_.lstStatus.Items()) form_.lstStatus.SetItems(std::move(lines));
}

void ServerStatusDisplay::ShowSelected() {
    int i = form_.lstName.ListIndex();
    std::string details;
    // No selection gives -1, which leaves details empty and clears the label.
    if (i >= 0 && i < book_.AddressCount) {
        auto it = known_.find(book_.entries[static_cast<size_t>(i)].Address);
        if (it != known_.end())
            details = it->second.pending ? "..." : StatusDetails(it->second.status);
    }
    form_.lblStatus.SetCaption(details);
}

std::string ServerStatusDisplay::HostAddress() const {
    // What the game's command line would connect to.
    return ResolvedAddress(frm_.cboHostName.Text(), book_);
}

void ServerStatusDisplay::HostChanged() {
    if (!client_) return;
    // The old request is cancelled and the tooltip cleared first, so returning early below leaves
    // no status of the previous text on show.
    if (hostTicket_ != 0) client_->Cancel(hostTicket_);
    hostTicket_ = 0;
    hostAddress_.clear();
    frm_.cboHostName.SetToolTipText("");
    // Only what the player types while joining is asked, never a name set from the settings.
    bool typed = frm_.ActiveControl() == &frm_.cboHostName || leavingHost_;
    // Without optHost[1] set, or when the change was not typed, the box keeps an empty tooltip.
    if (!frm_.optHost[1].Value() || !typed) return;
    std::string address = HostAddress();
    if (Trim(address).empty()) return;
    hostAddress_ = address;
    // Each further change cancels and asks again with the kTypingPauseMs delay, so only text left
    // alone for 700 ms gets an answer.
    hostTicket_ = client_->Ask(
        address,
        [this, address](const ServerStatus& s) {
            // Clearing the ticket first lets later book answers for the same address refresh the
            // tooltip through Answered.
            hostTicket_ = 0;
            Log(address, s);
            hostStatus_ = s;
            ShowHost();
        },
        kTypingPauseMs);
}

void ServerStatusDisplay::Joined(int entry) {
    if (!client_ || entry < 0 || entry >= book_.AddressCount) return;
    if (hostTicket_ != 0) client_->Cancel(hostTicket_);
    hostTicket_ = 0;
    // A pending or unknown entry shows nothing yet; since hostTicket_ is now 0, Answered fills the
    // tooltip when that address is answered.
    hostAddress_ = book_.entries[static_cast<size_t>(entry)].Address;
    auto it = known_.find(hostAddress_);
    if (it != known_.end() && !it->second.pending) {
        hostStatus_ = it->second.status;
        ShowHost();
    }
}

void ServerStatusDisplay::ShowHost() {
    frm_.cboHostName.SetToolTipText(StatusSummary(hostStatus_));
}

} // namespace vel
