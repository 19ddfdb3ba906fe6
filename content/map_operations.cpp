/*
 * Acts on whatever the map box names: a text ending in .dm2 is a demo under demos, one ending in
 * .cin is a cinematic under video, and anything else is a loose map under maps. Demos and
 * cinematics go through FileOperations. Maps are located with MapDir and renamed or deleted here,
 * and after a rename MapList rebuilds the list. Every lookup tries the game directory before
 * baseq2. Wire binds the handlers; after that, each change or click of the box resets the frame
 * caption and tooltip.
 */
#include "content/map_operations.h"

#include "content/demo_map_name.h"
#include "core/shared_routines.h"
#include "core/text.h"

#include <algorithm>
#include <cmath>

namespace vel {

namespace {
bool IsDemo(const std::string& text) {
    return EndsWithIgnoringCase(text, ".dm2");
}
bool IsCin(const std::string& text) {
    return EndsWithIgnoringCase(text, ".cin");
}
bool HasSeparator(const std::string& name) {
    // Both kinds of slash count, so a name passed to IsFile or Exists cannot step into another
    // folder.
    return name.find_first_of("\\/") != std::string::npos;
}
} // namespace

void MapOperations::Wire() {
    frm_.cmdRenameMap.Click = [this] { cmdRenameMap_Click(); };
    frm_.cmdDeleteMap.Click = [this] { cmdDeleteMap_Click(); };
    frm_.cboMapName.Change = [this] { cboMapName_Change(); };
    frm_.cboMapName.Click = [this] { cboMapName_Change(); };
    frm_.cboMapName.LostFocus = [this] { cboMapName_LostFocus(); };
    frm_.mnuMapPopup_RandomMap.Click = [this] { mnuMapPopup_RandomMap_Click(); };
}

bool MapOperations::IsFile(const std::string& dir, const std::string& name) {
    return !HasSeparator(name) && r_.platform().files.FileSize(dir + name).has_value();
}

bool MapOperations::Exists(const std::string& dir, const std::string& name) {
    return !HasSeparator(name) && r_.platform().files.ModifiedTime(dir + name).has_value();
}

std::string MapOperations::MapDir(const std::string& text, std::string& name) {
    // A map in a folder of maps keeps its folder in the list and on the game's line. A part
    // that is empty, "." or ".." names no folder below maps.
    std::string sub = "maps\\";
    size_t from = 0;
    // Each part before a separator becomes one folder level. For "dm/arena" the loop adds "dm" to
    // give "maps\dm\" and leaves `from` at 3, so the name is "arena".
    for (size_t at; (at = text.find_first_of("\\/", from)) != std::string::npos; from = at + 1) {
        std::string part = text.substr(from, at - from);
        // Texts such as "/arena", "dm//arena" or "../arena" give "", the same as a map that was
        // not found.
        if (part.empty() || part == "." || part == "..") return {};
        sub += part + "\\";
    }
    name = text.substr(from);
    std::string dir = GetFileDir(name + ".bsp", sub);
    return IsFile(dir, name + ".bsp") ? dir : std::string();
}

std::string MapOperations::GetFileDir(const std::string& FileToFind, const std::string& SubDir) {
    std::string sub = SubDir;
    if (sub.empty() || sub.back() != '\\') sub += '\\';
    std::string inPatch = PatchName(frm_) + "\\" + sub;
    // The game directory's copy is tried first, so a mod's file hides a baseq2 file of the same
    // name.
    if (IsFile(inPatch, FileToFind)) return inPatch;
    if (IsFile("baseq2\\" + sub, FileToFind)) return "baseq2\\" + sub;
    return {};
}

void MapOperations::cmdRenameMap_Click() {
    std::string text = frm_.cboMapName.Text();
    r_.WriteLog("renaming file " + text + "...");
    std::string kind, sub, ext;
    if (IsDemo(text)) {
        kind = "demo", sub = "demos\\", ext = ".dm2";
    } else if (IsCin(text)) {
        kind = "cin", sub = "video\\", ext = ".cin";
    } else {
        RenameMap();
        return;
    }
    // With MaxLen 4, the bare extension ".dm2" or ".cin" is refused as a name. An empty directory
    // from GetFileDir makes RenameFile report the file as not found.
    std::string newName = files_.RenameFile(text, GetFileDir(text, sub), kind, ext, 4);
    if (newName.empty()) {
        r_.WriteLog("\trename canceled");
        return;
    }
    r_.WriteLog("\t" + text + " is now " + newName);
    // The box must show the new name, because that text is what the next rename or delete acts on.
    frm_.cboMapName.SetText(newName);
}

void MapOperations::RenameMap() {
    ComboBox& box = frm_.cboMapName;
    std::string text = Trim(box.Text());
    box.SetText(text);
    if (text.empty()) {
        r_.MsgBox("No map selected", MsgButtons::OK, MsgIcon::Information, "No Map!");
        return;
    }
    std::string oldName;
    const std::string dir = MapDir(text, oldName);
    if (dir.empty()) {
        r_.MsgBox("Map '" + text + "' not found\r\nUnable to rename", MsgButtons::OK,
                  MsgIcon::Information, "Unable To Rename Map!");
        return;
    }
    // A map in a folder of maps is renamed in its folder, and keeps it in the box.
    const std::string folder = text.substr(0, text.size() - oldName.size());
    // Asked again after each refusal; an empty answer or Cancel is the way out.
    for (;;) {
        std::string answer = Trim(r_.platform().dialogs.InputBox(
            "Enter new name for '" + text + "'", "Rename Map", oldName));
        // Both Cancel and an empty answer come back as "" after Trim. An answer equal to the
        // current name, letter case included, also ends the loop.
        if (answer.empty() || answer == oldName) return;
        // There are two lookups: the answer "pit" is refused when pit.bsp exists, and the answer
        // "pit.bsp" is refused by the second check for the same file.
        if (Exists(dir, answer + ".bsp")) {
            r_.MsgBox("A map named " + answer + " aleady exists in\r\n'" + dir +
                          ".Please use another name",
                      MsgButtons::OK, MsgIcon::Information, "Map " + answer + " already exists");
            continue;
        }
        if (Exists(dir, answer)) {
            r_.MsgBox("A map named '" + answer + "' already exsists in '" + dir + "'",
                      MsgButtons::OK, MsgIcon::Information, "Already Exsits");
            continue;
        }
        // Spaces are refused here in addition to whatever ValidMapName refuses.
        if (!ValidMapName(answer) || answer.find(' ') != std::string::npos) {
            r_.MsgBox("A map name can not contain any of the following characters:\r\n"
                      "      \\ / : ; * \" ? < > | or a space",
                      MsgButtons::OK, MsgIcon::Critical, "Rename Map");
            continue;
        }
        if (!r_.platform().files.Rename(dir + oldName + ".bsp", dir + answer + ".bsp")) {
            r_.MsgBox("Unable To Rename Map " + text +
                          "\r\nPlease ensure that the file is not in use ",
                      MsgButtons::OK, MsgIcon::Critical, "Unable To Rename Map!");
            return;
        }
        frm_.SetEnabled(false);
        box.Clear();
        // The text is emptied first because UpdateAllMaps puts back the text it found, which would
        // otherwise be the old name.
        box.SetText("");
        maps_.UpdateAllMaps();
        frm_.SetEnabled(true);
        // The folder part is restored: renaming "dm/arena" to "pit" leaves "dm/pit" in the box.
        box.SetText(folder + answer);
        return;
    }
}

void MapOperations::cmdDeleteMap_Click() {
    std::string text = frm_.cboMapName.Text();
    r_.WriteLog("Deleting file " + text + "...");
    std::string kind, sub;
    if (IsDemo(text)) {
        kind = "demo", sub = "demos\\";
    } else if (IsCin(text)) {
        kind = "cin", sub = "video\\";
    } else {
        DeleteMap();
        return;
    }
    // An empty directory from GetFileDir makes DeleteFile report the file as missing and return
    // false, which is logged here as a cancel.
    if (files_.DeleteFile(text, GetFileDir(text, sub), kind)) {
        r_.WriteLog("\t" + text + " deleted");
        frm_.cboMapName.SetText("");
    } else {
        r_.WriteLog("\tdelete canceled");
    }
}

void MapOperations::DeleteMap() {
    std::string text = frm_.cboMapName.Text();
    std::string name;
    const std::string dir = MapDir(text, name);
    // MapDir gives "" for a map that exists only inside a PAK archive, for a missing file, or for
    // a text with an empty, "." or ".." folder part.
    if (dir.empty()) {
        r_.MsgBox("Can't find '" + text +
                      ".bsp' \r\nThe map must be a seperate .bsp file\r\nto be deleted.",
                  MsgButtons::OK, MsgIcon::Exclamation, "Delete Map Error!");
        return;
    }
    if (r_.MsgBox("Are you sure you want to delete the map \r\n'" + text + "'?", MsgButtons::YesNo,
                  MsgIcon::Question, "Confirm Map Deletion", 2) != MsgAnswer::Yes)
        return;
    // The spelling on disk, which may differ in case from the box's text, decides which files are
    // deleted and which list entry is removed.
    std::string bsp = BspOnDisk(dir, name);
    if (!DeleteMapFiles(dir, bsp))
        r_.MsgBox("Error deleting map '" + text + "'", MsgButtons::OK, MsgIcon::Exclamation);
    // For example, the box text "dm/Arena" with arena.bsp on disk gives "dm/arena" as the entry to
    // remove.
    RemoveFromList(text, text.substr(0, text.size() - name.size()) + DropRight(bsp, 4));
}

// The .bsp the box names: the exact name where it exists, else one differing in case.
std::string MapOperations::BspOnDisk(const std::string& dir, const std::string& map) {
    return LastNameIn(r_.platform().files.NativePath(dir + map + ".bsp"));
}

bool MapOperations::DeleteMapFiles(const std::string& dir, const std::string& bsp) {
    FileSystem& files = r_.platform().files;
    // A result of four characters or fewer names no file before ".bsp", so nothing is deleted.
    if (bsp.size() <= 4 || !files.Delete(dir + bsp)) return false;
    if (!g_.DelAllMapFiles) return true;
    // "map.*" as Windows reads it: the name alone, or the name, a dot and anything after. Where
    // letter case tells names apart, a name differing only in case belongs to another map.
    const std::string base = DropRight(bsp, 4);
    const bool exact = files.CaseSensitiveNames();
    bool ok = true;
    for (const DirEntry& e : files.List(dir + "*", false)) {
        const std::string& name = e.name;
        std::string head = name.substr(0, std::min(name.size(), base.size()));
        // For the base "arena": "arena", "arena.lit" and "arena.ent.bak" match, "arena2.bsp" does
        // not, and "ARENA.lit" matches only where case is ignored.
        bool same = head.size() == base.size() &&
                    (exact ? head == base : EqualIgnoringCase(head, base)) &&
                    (name.size() == base.size() || name[base.size()] == '.');
        if (same && !files.Delete(dir + name)) ok = false;
    }
    return ok;
}

void MapOperations::RemoveFromList(const std::string& map, const std::string& deleted) {
    ComboBox& box = frm_.cboMapName;
    // Where letter case tells maps apart, the entry of the map deleted goes, not its twin.
    std::vector<std::string> items = box.Items();
    // Items is a copy taken before any removal, so its positions line up with the box's indices
    // while the loop searches.
    auto exact = std::find(items.begin(), items.end(), deleted);
    for (int i = 0; i < box.ListCount(); ++i) {
        // When no entry matches exactly, the first entry equal to the box's text, ignoring case,
        // is removed.
        if (exact != items.end() ? i != exact - items.begin()
                                 : !EqualIgnoringCase(box.List(i), map))
            continue;
        box.RemoveItem(i);
        int count = box.ListCount();
        // The entry that moved into the removed slot is shown, or else the new last one: removing
        // index 2 of 3 leaves 2 entries and shows index 1.
        box.SetText(count == 0 ? std::string() : box.List(i < count ? i : count - 1));
        return;
    }
    // A name typed by hand: the list stays as it is.
    box.SetText("");
}

std::string MapOperations::RandomMap() {
    const ComboBox& box = frm_.cboMapName;
    int count = box.ListCount();
    if (count == 0) return {};
    double r = r_.platform().clock.Random();
    // Flooring turns r into an index: 5 entries and r = 0.42 give 2.1, so index 2.
    double at = std::floor(count * r);
    // Rounding of count * r near 1, or a generator out of its range, still picks an entry.
    int i = at >= 0 && at < count ? static_cast<int>(at) : (at >= count ? count - 1 : 0);
    return box.List(i);
}

void MapOperations::mnuMapPopup_RandomMap_Click() {
    frm_.cboMapName.SetText(RandomMap());
}

void MapOperations::SetMapToolTip() {
    const std::string text = frm_.cboMapName.Text();
    FileSystem& files = r_.platform().files;
    std::string tip;
    auto createdOn = [&](const std::string& path) {
        auto when = files.ModifiedTime(path);
        // The date shown is the file's modification time as ModifiedTime reports it. When there is
        // no time, there is no tip.
        return when ? "'" + text + "' created on " + r_.platform().clock.GeneralDate(*when)
                    : std::string();
    };
    if (text.empty()) {
        // Nothing named, nothing to describe.
    } else if (IsDemo(text)) {
        std::string dir = GetFileDir(text, "demos\\");
        if (IsFile(dir, text))
            tip = "'" + text + "' recored on map '" + DemoMapName(files, dir + text) + "'";
    } else if (IsCin(text)) {
        std::string dir = GetFileDir(text, "video\\");
        if (IsFile(dir, text)) tip = createdOn(dir + text);
    } else {
        std::string name;
        std::string dir = MapDir(text, name);
        if (!dir.empty()) tip = createdOn(dir + name + ".bsp");
    }
    frm_.cboMapName.SetToolTipText(tip);
}

void MapOperations::cboMapName_Change() {
    const std::string& text = frm_.cboMapName.Text();
    frm_.fraMapName.SetCaption(IsDemo(text) ? "Demo" : IsCin(text) ? "Cin" : "Map");
    SetMapToolTip();
}

void MapOperations::cboMapName_LostFocus() {
    frm_.cboMapName.SetText(Trim(frm_.cboMapName.Text()));
}

} // namespace vel
