#include "cmdline/named_file.h"

#include "core/console_value.h"
#include "core/shared_routines.h"
#include "core/text.h"

namespace vel {

namespace {
// A name as a box shows it: a control character would break the box's line or its title.
std::string ShownInBox(std::string name) {
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return name;
}
} // namespace

void NamedFile::RefusePlacing(const std::string& path, const std::string& fileName,
                              const std::string& what) {
    r_.MsgBox("'" + ShownInBox(path) + "' cannot be placed.\r\nA file name cannot hold " + what +
                  ".",
              MsgButtons::OK, MsgIcon::Critical, "Can't Copy '" + ShownInBox(fileName) + "'");
}

bool NamedFile::CanDrop(const std::string& path) {
    return !FileTypeDir(path).empty();
}

void NamedFile::DropFile(const std::string& path) {
    if (!CanDrop(path)) return;
    r_.WriteLog("file dropped on the window : " + path);
    // A "\" would read as a folder and name another file; a quote cannot reach the game.
    for (const char* c : {"\"", "\\"}) {
        if (path.find(c) == std::string::npos) continue;
        r_.WriteLog("\tname holds " + std::string(c) + ", not placed");
        RefusePlacing(path, path.substr(path.rfind('/') + 1), c);
        return;
    }
    std::string windowsPath = path;
    for (char& c : windowsPath)
        if (c == '/') c = '\\';
    std::string name = Place(windowsPath, true, true);
    if (!name.empty()) frm_.cboMapName.SetText(name);
}

std::string NamedFile::Place(std::string MapName, bool whole, bool dropped) {
    FileSystem& files = r_.platform().files;
    if (!whole) {
        // Cut short at a quote, or holding a "\" that stands for no folder: the name given
        // cannot be found, and a shorter one may be another file.
        r_.WriteLog("\tmap name cannot be read whole, closing Velmora...");
        r_.MsgBox("The file '" + files.ShownPath(MapName) +
                      "' does not exist.\r\nA file name cannot hold \" or \\.",
                  MsgButtons::OK, MsgIcon::Critical, "File Does Not Exist");
        startup_.CloseLauncher();
    }
    if (MapName == "?") {
        r_.WriteLog("\tmap = ?, bringing up map requester");
        MapName = r_.platform().dialogs.InputBox("Enter the name of the map", "Enter The Map Name",
                                                 frm_.cboMapName.Text());
        if (MapName.empty()) {
            r_.WriteLog("\tno map, closing Velmora...");
            startup_.CloseLauncher();
        }
    } else if (MapName.find('\\') != std::string::npos) {
        r_.WriteLog("\tmap name contains path...");
        std::string name = Lower(FileNameOf(MapName));
        // The game's command line cannot carry such a name: the file would be copied under it
        // and the game started on the name without the character.
        if (std::string unsafe = UnsafeInValue(name); !unsafe.empty()) {
            r_.WriteLog("\tname holds " + unsafe +
                        (dropped ? ", not placed" : ", closing Velmora..."));
            RefusePlacing(files.ShownPath(MapName), FileNameOf(MapName), unsafe);
            if (dropped) return "";
            startup_.CloseLauncher();
        }
        std::string dir = FileTypeDir(MapName);
        r_.WriteLog("\tmap file name : " + name);
        r_.WriteLog("\tmap path : " + dir);
        r_.WriteLog("\tchecking baseq2...");
        // Only a file there is the map: a folder of its name would start the game on nothing.
        auto isFile = [&files](const std::string& path) {
            return files.FileSize(path).has_value();
        };
        if (isFile("baseq2\\" + dir + name)) {
            r_.WriteLog("\tmap found in baseq2, no need to copy");
        } else {
            r_.WriteLog("\tmap not found, checking current mod dir...");
            if (isFile(PatchName(frm_) + "\\" + dir + name)) {
                r_.WriteLog("\tmap found in current mod dir, no need to copy");
            } else {
                r_.WriteLog("\tfile not found, copying to baseq2...");
                std::string sub = DropRight(dir, 1);
                if (!r_.FileExists("baseq2\\" + sub)) {
                    r_.WriteLog("\tno " + dir + " in baseq2, creating one...");
                    files.MakeDir("baseq2\\" + sub);
                }
                r_.WriteLog("\tcopying file...");
                std::string target = "baseq2\\" + dir + name;
                const std::string opened = files.Identity(MapName);
                if (!files.Copy(MapName, target)) {
                    r_.WriteLog(dropped ? "\terror copying map"
                                        : "\terror copying map, closing Velmora...");
                    r_.MsgBox("Error copying '" + files.ShownPath(MapName) + "'\r\nto '" +
                                  files.ShownPath(files.CurrentDir() + "\\" + target) + "'",
                              MsgButtons::OK, MsgIcon::Critical,
                              "Can't Copy '" + FileNameOf(MapName) + "'");
                    if (dropped) return "";
                    startup_.CloseLauncher();
                }
                if (!dropped && r_.SwitchGiven("/delfile")) {
                    r_.WriteLog("\t/delfile in command line, deleting origonal file...");
                    // Only the very file that was copied, never one found in its place.
                    if (opened.empty() || files.Identity(MapName) != opened ||
                        !files.Delete(MapName)) {
                        r_.WriteLog("\terror deleting, continue to load Velmora....");
                        r_.MsgBox("Unable to delete " + files.ShownPath(MapName), MsgButtons::OK,
                                  MsgIcon::Critical, "Can't Delete " + FileNameOf(MapName));
                    }
                }
            }
        }
        MapName = name;
    } else {
        MapName = Lower(MapName);
    }
    if (EndsWithIgnoringCase(MapName, ".bsp")) MapName = DropRight(MapName, 4);
    r_.WriteLog("\tcompleted map procesing...");
    return MapName;
}

} // namespace vel
