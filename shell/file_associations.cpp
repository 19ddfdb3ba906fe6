/*
 * Runs the File Types window: Show ticks every box and shows the window modally, and OK registers
 * each ticked type through CAssociate and collects the refusals in failures_. Each type is
 * registered twice: once for the "open" verb, whose command plays the file and ends, and once for
 * the "Velmora" verb, which only passes the file to the launcher. The window closes first, and any
 * refusals are then shown together in one message.
 */
#include "shell/file_associations.h"

#include "shell/c_associate.h"

#include <algorithm>

namespace vel {

FileAssociations::FileAssociations(Platform& platform) : p_(platform) {}

void FileAssociations::Wire() {
    frmFileTypes.cmdAssociate.Click = [this] { cmdAssociate_Click(); };
    frmFileTypes.cmdClose.Click = [this] { p_.dialogs.HideForm(frmFileTypes); };
}

void FileAssociations::Show() {
    for (CheckBox* box : {&frmFileTypes.chkMaps, &frmFileTypes.chkDemo, &frmFileTypes.chkCin,
                          &frmFileTypes.chkDelete, &frmFileTypes.chkNoMOD})
        box->SetValue(1);
    p_.dialogs.ShowForm(frmFileTypes, true);
}

void FileAssociations::cmdAssociate_Click() {
    failures_.clear();
    if (frmFileTypes.chkMaps.Value() == 1) AssocBSPFiles();
    if (frmFileTypes.chkDemo.Value() == 1) AssocDM2Files();
    if (frmFileTypes.chkCin.Value() == 1) AssocCINFiles();
    p_.dialogs.HideForm(frmFileTypes);
    if (failures_.empty()) return;
    std::string text = "Velmora could not register every file type:";
    for (const std::string& why : failures_)
        text += "\r\n" + why;
    p_.dialogs.MsgBox(
        Message{text, "File Types Not Registered", MsgButtons::OK, MsgIcon::Exclamation, 1});
}

void FileAssociations::AssocBSPFiles() {
    AssociateType(".bsp", "Quake2 map (.bsp)", "Quake2 map", "2");
}

void FileAssociations::AssocDM2Files() {
    AssociateType(".dm2", "Quake2 demo (.dm2)", "Quake2 demo", "3");
}

void FileAssociations::AssocCINFiles() {
    AssociateType(".cin", "Quake2 cin file (.cin)", "Quake2 cin file", "4");
}

void FileAssociations::AssociateType(const std::string& extension, const std::string& className,
                                     const std::string& title, const std::string& iconIndex) {
    const std::string exe = p_.fileTypes.ProgramPath();
    CAssociate type(p_.fileTypes);
    type.Title = title;
    type.Class = className;
    type.Extension = extension;
    // The icon reference is the program path plus an index, for example "<program>,2" for maps.
    type.DefaultIcon = exe + "," + iconIndex;
    type.AppCommand = exe + " /map:\"%1\" /go:now /end /dontsave /nomap";
    // These options change only the open verb; the Velmora verb's command is rebuilt below without
    // them.
    if (frmFileTypes.chkDelete.Value() == 1) type.AppCommand += " /delfile";
    if (frmFileTypes.chkNoMOD.Value() == 1) type.AppCommand += " /mod:\"\"";
    type.MenuItem = "open";
    // A refusal for the first verb does not stop the second from being tried.
    Note(type.Associate());
    type.AppCommand = exe + " /map:\"%1\"";
    type.MenuItem = "Velmora";
    Note(type.Associate());
}

void FileAssociations::Note(const std::string& failure) {
    // When both verbs fail for the same reason, such as one unwritable file, that reason is listed
    // only once.
    if (!failure.empty() &&
        std::find(failures_.begin(), failures_.end(), failure) == failures_.end())
        failures_.push_back(failure);
}

} // namespace vel
