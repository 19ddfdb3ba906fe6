#include "launch/game_names.h"

#include "core/text.h"

namespace vel {

namespace {
std::string LastComponent(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsFile(FileSystem& files, const std::string& path) {
    return files.FileSize(path).has_value() && files.List(path, false).size() == 1;
}
} // namespace

std::string GameFolderForGame(const FrmMain& frm, Platform& platform) {
    const std::string& name = frm.cboPatchName.Text();
    if (!platform.shell.LinuxGame() || name.empty()) return name;
    std::string onDisk = LastComponent(platform.files.NativePath(name));
    return EqualIgnoringCase(onDisk, name) ? onDisk : name;
}

std::string MapForGame(const FrmMain& frm, Platform& platform) {
    const std::string& map = frm.cboMapName.Text();
    if (!platform.shell.LinuxGame() || map.empty()) return Lower(map);
    for (const std::string& dir : {PatchName(frm), std::string("baseq2")}) {
        std::string bsp = dir + "\\maps\\" + map + ".bsp";
        if (IsFile(platform.files, bsp)) {
            std::string file = LastComponent(platform.files.NativePath(bsp));
            return file.substr(0, file.size() - 4);
        }
        for (const char* folder : {"\\demos\\", "\\video\\"})
            if (IsFile(platform.files, dir + folder + map))
                return LastComponent(platform.files.NativePath(dir + folder + map));
    }
    return Lower(map);
}

} // namespace vel
