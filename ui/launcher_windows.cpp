/*
 * Builds the main window at once and registers every other launch model with the dialog host as a
 * factory that builds its window when first needed. forms_ lists each registered model so the
 * destructor can unregister them all; built_ owns the windows the factories made.
 */
#include "ui/launcher_windows.h"

#include "ui/about_window.h"
#include "ui/address_book_windows.h"
#include "ui/document_list_window.h"
#include "ui/edit_user_window.h"
#include "ui/file_types_window.h"
#include "ui/first_run_window.h"
#include "ui/launch_windows.h"
#include "ui/options_window.h"

namespace vel::ui {

LauncherWindows::LauncherWindows(Launcher& l, Dispatcher& d, DialogHost& dialogs)
    : dispatch_(d), dialogs_(dialogs), main_(std::make_unique<MainWindow>(l, d)) {
    dialogs.Register(l.frmMain, main_.get());
    forms_.push_back(&l.frmMain);
    Defer<ComLineWindow>(l.launching.frmComLine, main_.get());
    Defer<WaitWindow>(l.launching.frmWait);
    Defer<BatchFileWindow>(l.launching.frmBatchFile, main_.get());
    Defer<LogFoundWindow>(l.checks.frmLogFound);
    AddressBookEditor& book = l.addressBookEditor;
    Defer<AddressBookWindow>(book.frmAddressBook, main_.get());
    // The alias windows belong to the address book window, which is built first.
    Defer<AliasEntryWindow>(book.frmNew, nullptr, &book.frmAddressBook);
    Defer<AliasEntryWindow>(book.frmEditAlias, nullptr, &book.frmAddressBook);
    Defer<EditUserWindow>(l.customCommands.frmEditUser, main_.get());
    Defer<FileTypesWindow>(l.fileAssociations.frmFileTypes, main_.get());
    Defer<OptionsWindow>(l.options.frmOptions, main_.get());
    Defer<DocumentListWindow>(l.documents.frmSelectTextFile);
    Defer<AboutWindow>(l.about.frmAbout, nullptr, nullptr, kSplashLateMs);
    Defer<FirstRunWindow>(l.firstRun.frmFirstRun);
}

// The windows go before the main window, each before the one that holds it.
LauncherWindows::~LauncherWindows() {
    // The factories capture this and push into built_, so they are unregistered before any window
    // goes.
    for (Form* form : forms_)
        dialogs_.Unregister(*form);
    // Element order in a vector's own destruction is not specified; popping from the back destroys
    // held windows before their owners.
    while (!built_.empty())
        built_.pop_back();
}

template <class W, class Model>
void LauncherWindows::Defer(Model& form, QWidget* parent, Form* owner, int lateMs) {
    forms_.push_back(&form);
    dialogs_.Register(
        form,
        [this, &form, parent, owner] {
            // Resolved at build time, not at registration, because the owner's window may not
            // exist yet.
            QWidget* holder = owner ? dialogs_.Window(*owner) : parent;
            built_.push_back(std::make_unique<W>(form, dispatch_, holder));
            // A raw pointer for the host; ownership stays in built_.
            return built_.back().get();
        },
        lateMs);
}

} // namespace vel::ui
