/*
 * Renames or deletes one file in a given directory after asking the user, and reports each refusal
 * or failure in a message box, returning "" or false for it. RenameFile always renames the file
 * named by the map box's text. DeleteFile empties that box when it succeeds.
 */
#include "content/file_operations.h"

#include "core/shared_routines.h"
#include "core/text.h"

namespace vel {

std::string FileOperations::RenameFile(const std::string&, const std::string& FilePath,
                                       const std::string& FileType, const std::string& FileExten,
                                       int MaxLen) {
    // The box is the subject, whatever name the caller had.
    std::string OriName = frm_.cboMapName.Text();
    // An empty directory is how the callers say the file was found neither in the game directory
    // nor in baseq2.
    if (FilePath.empty()) {
        r_.MsgBox("Unable to find " + FileType, MsgButtons::OK, MsgIcon::Information);
        return {};
    }
    std::string answer = Trim(r_.platform().dialogs.InputBox(
        "Enter a new name for this " + FileType, "Enter new name", OriName));
    if (answer.empty()) return {};
    // The extension is added only when it is missing in any letter case: "intro" becomes
    // "intro.dm2", while "Intro.DM2" stays as it is.
    if (!EndsWithIgnoringCase(answer, FileExten)) answer += FileExten;
    // A change of letter case alone counts as no change, so nothing is renamed.
    if (Lower(answer) == Lower(OriName)) return {};
    // Names no longer than MaxLen are refused. With MaxLen 4 and ".dm2", the bare ".dm2" fails,
    // while "a.dm2" (5 characters) passes.
    if (!ValidMapName(answer) || static_cast<int>(answer.size()) <= MaxLen) {
        r_.MsgBox("You need to enter a valid name for the " + FileType, MsgButtons::OK,
                  MsgIcon::Exclamation, "Invalid Name!");
        return {};
    }
    FileSystem& files = r_.platform().files;
    if (files.ModifiedTime(FilePath + answer)) {
        r_.MsgBox("A " + FileType + " named '" + answer + "' already exsists in '" + FilePath + "'",
                  MsgButtons::OK, MsgIcon::Exclamation, "Can't rename " + FileType);
        return {};
    }
    if (!files.Rename(FilePath + OriName, FilePath + answer)) {
        r_.MsgBox("Error renaming " + FileType, MsgButtons::OK, MsgIcon::Critical,
                  "Error renaming " + FileType);
        return {};
    }
    return answer;
}

bool FileOperations::DeleteFile(const std::string& FName, const std::string& FilePath,
                                const std::string& FileType) {
    if (FilePath.empty()) {
        r_.MsgBox("Unable to find " + FileType + " " + FName, MsgButtons::OK, MsgIcon::Information,
                  "Cant Find " + FileType + " " + FName);
        return false;
    }
    if (r_.MsgBox("Are you sure you want to delete\r\nthe " + FileType + "  " + FName + "?",
                  MsgButtons::YesNo, MsgIcon::Question, "Delete " + FileType + "?",
                  1) != MsgAnswer::Yes)
        return false;
    if (!r_.platform().files.Delete(FilePath + FName)) {
        r_.MsgBox("Unable to delete" + FileType, MsgButtons::OK, MsgIcon::Critical,
                  "Unable To Delete " + FileType);
        return false;
    }
    frm_.cboMapName.SetText("");
    return true;
}

} // namespace vel
