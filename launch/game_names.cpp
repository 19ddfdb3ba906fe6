/*
 * Gives the game folder and the map in the spelling the game is to use. For a Linux engine both
 * are looked up on disk and taken with their exact letter case. Other engines get the folder as
 * typed and the map lower-cased.
 */
#include "launch/game_names.h"

#include "core/shared_routines.h"
#include "core/text.h"

namespace vel {

namespace {
// The name of a file within `folder` as it is spelled on disk: a map in a folder of maps
// ("dm/arena") keeps its folder.
std::string AsOnDisk(FileSystem& files, const std::string& folder, const std::string& name) {
    std::string within = files.NativePath(folder) + "/";
    std::string disk = files.NativePath(folder + "\\" + name);
    // A name under the folder keeps its subfolders, so a map in "dm" comes back as "dm/arena.bsp";
    // otherwise only the last name is kept.
    return disk.rfind(within, 0) == 0 ? disk.substr(within.size()) : LastNameIn(disk);
}

bool IsFile(FileSystem& files, const std::string& path) {
    // A path counts as a file only when it has a size and listing it gives exactly one entry.
    return files.FileSize(path).has_value() && files.List(path, false).size() == 1;
}
} // namespace

std::string GameFolderForGame(const FrmMain& frm, Platform& platform) {
    const std::string& name = frm.cboPatchName.Text();
    if (!platform.shell.LinuxGame() || name.empty()) return name;
    std::string onDisk = LastNameIn(platform.files.NativePath(name));
    // The disk spelling is used only where it differs from the typed name in letter case alone.
    return EqualIgnoringCase(onDisk, name) ? onDisk : name;
}

std::string MapForGame(const FrmMain& frm, Platform& platform) {
    const std::string& map = frm.cboMapName.Text();
    if (!platform.shell.LinuxGame() || map.empty()) return Lower(map);
    // The game folder is searched before baseq2, and in each one maps comes before demos and
    // video.
    for (const std::string& dir : {PatchName(frm), std::string("baseq2")}) {
        std::string bsp = dir + "\\maps\\" + map + ".bsp";
        if (IsFile(platform.files, bsp)) {
            std::string file = AsOnDisk(platform.files, dir + "\\maps", map + ".bsp");
            // Cuts the four characters of ".bsp" off the name.
            return file.substr(0, file.size() - 4);
        }
        for (const char* folder : {"\\demos\\", "\\video\\"})
            if (IsFile(platform.files, dir + folder + map))
                return AsOnDisk(platform.files, dir + folder, map);
    }
    return Lower(map);
}

} // namespace vel
