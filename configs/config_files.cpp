/*
 * Builds and runs the config menus behind the edit-config button and the "+exec" menu. The
 * constructor lays out the menu trees, and Wire binds the form's and menus' click handlers to
 * them, so Wire must run after construction. A right click on the button lists the configs of
 * baseq2 and of the selected mod through ConfigListing and pops up the menu; picking one opens it
 * as text, and "New..." creates one. The exec menus are filled from the same listing, and picking
 * an entry appends a "+exec" to the extra-commands box. g_.EditCfgName, set by FindConf, is the
 * main config and is left out of every listing.
 */
#include "configs/config_files.h"

#include "core/add_to_menu.h"
#include "core/console_value.h"
#include "core/shared_routines.h"
#include "core/text.h"

#include <cctype>
#include <cstdint>
#include <ctime>

namespace vel {

// Only year, month and day are set, the other fields stay zero; "%x" gives the locale's date, and
// a result too long for the buffer makes strftime return 0 and so an empty string.
std::string ShortDate(const DateTime& t) {
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    char buf[64];
    size_t n = std::strftime(buf, sizeof buf, "%x", &tm);
    return std::string(buf, n);
}

namespace {
std::string Upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The children list is replaced whole, not appended to.
void SetUp(MenuItem& item, const char* caption, std::vector<MenuItem*> children = {}) {
    item.SetCaption(caption);
    item.children = std::move(children);
}
} // namespace

ConfigFiles::ConfigFiles(FrmMain& frm, Globals& g, Routines& r) : frm_(frm), g_(g), r_(r) {
    SetUp(mnuRMBConf, "Right Mouse Config Menu", {&mnuRMBConf_BaseQ2Dir, &mnuRMBConf_PatchNameDir});
    // The root is never shown in place; it serves only as the popup opened in cmdEditConf_MouseUp.
    mnuRMBConf.SetVisible(false);
    // Each menu array enters its tree through its Placeholder, and item 0 is given a caption here
    // until the array is filled.
    SetUp(mnuRMBConf_BaseQ2Dir, "BaseQ2",
          {&mnuRMBConf_BaseQ2.Placeholder(), &mnuRMBConf_BaseQ2New});
    mnuRMBConf_BaseQ2[0].SetCaption("mnuRMBConf_BaseQ2");
    SetUp(mnuRMBConf_BaseQ2New, "New...");
    SetUp(mnuRMBConf_PatchNameDir, "PatchName",
          {&mnuRMBConf_PatchName.Placeholder(), &mnuRMBConf_PatchNameNew});
    mnuRMBConf_PatchName[0].SetCaption("mnuRMBConf_PatchName");
    SetUp(mnuRMBConf_PatchNameNew, "New...");

    SetUp(mnuRMB_exec, "+exec", {&mnuRMB_exec_BaseQ2, &mnuRMB_exec_patchname});
    SetUp(mnuRMB_exec_BaseQ2, "BaseQ2", {&mnuRMB_exec_item.Placeholder()});
    // Disabled, so an empty exec menu offers nothing to click.
    mnuRMB_exec_item[0].SetCaption("No configs found");
    mnuRMB_exec_item[0].SetEnabled(false);
    SetUp(mnuRMB_exec_patchname, "In Patchname", {&mnuRMB_exec_patch.Placeholder()});
    mnuRMB_exec_patch[0].SetCaption("No Configs Found");
    mnuRMB_exec_patch[0].SetEnabled(false);
}

void ConfigFiles::Wire() {
    frm_.cmdEditConf.Click = [this] { cmdEditConf_Click(); };
    frm_.cmdEditConf.MouseUp = [this](MouseButton b) { cmdEditConf_MouseUp(b); };
    // Array handlers get the index of the clicked item, whose caption is the path within the
    // folder, such as "Configs\fast.cfg", exactly as ConfigListing built it.
    mnuRMBConf_BaseQ2.Click = [this](int i) {
        r_.OpenTextFile("baseq2\\" + mnuRMBConf_BaseQ2[i].Caption());
    };
    mnuRMBConf_PatchName.Click = [this](int i) {
        r_.OpenTextFile(PatchName(frm_) + "\\" + mnuRMBConf_PatchName[i].Caption());
    };
    mnuRMBConf_BaseQ2New.Click = [this] { NewConfig("baseq2"); };
    mnuRMBConf_PatchNameNew.Click = [this] { NewConfig(PatchName(frm_)); };
    mnuRMB_exec_item.Click = [this](int i) { InsertExec(mnuRMB_exec_item[i].Caption(), "baseq2"); };
    mnuRMB_exec_patch.Click = [this](int i) {
        InsertExec(mnuRMB_exec_patch[i].Caption(), PatchName(frm_));
    };
}

bool ConfigFiles::ModSelected() const {
    // Compared in lower case, so "BaseQ2" also counts as no mod.
    return Lower(PatchName(frm_)) != "baseq2";
}

void ConfigFiles::FindConf() {
    // The patterns are tried in order and the first one that matches anything wins, e.g.
    // custom.cfg is preferred over autoexec.cfg. The first entry of that listing is upper-cased
    // into EditCfgName; when nothing matches, EditCfgName keeps its value.
    for (const char* pattern :
         {"baseq2\\custom.cfg", "baseq2\\user.cfg", "baseq2\\custom.*", "baseq2\\user.*",
          "baseq2\\autoexec.cfg", "baseq2\\*.scr", "baseq2\\*.cfg"}) {
        std::vector<DirEntry> found = r_.platform().files.List(pattern, false);
        if (!found.empty()) {
            g_.EditCfgName = Upper(found.front().name);
            return;
        }
    }
}

void ConfigFiles::EditConfig(const std::string& ConfName, std::string Dir2Use) {
    // An empty folder means baseq2; an empty name opens nothing.
    if (Dir2Use.empty()) Dir2Use = "baseq2";
    if (ConfName.empty()) return;
    r_.OpenTextFile(Dir2Use + "\\" + ConfName);
}

std::vector<std::string> ConfigFiles::ConfigListing(std::string InDir) {
    // A separator is appended unless the folder already ends in "\" or "/", so the patterns below
    // join onto it directly.
    if (InDir.empty() || (InDir.back() != '\\' && InDir.back() != '/')) InDir += '\\';
    FileSystem& files = r_.platform().files;
    std::vector<std::string> names;
    auto add = [&](const char* prefix, const std::string& name) {
        // The test uses the bare file name, so a file in a subfolder with the same name as
        // EditCfgName is left out too.
        if (!EqualIgnoringCase(name, g_.EditCfgName)) names.push_back(prefix + name);
    };
    // The folder is read once and its four patterns picked from that one listing.
    std::vector<DirEntry> top = files.List(InDir + "*", false);
    // Results come grouped by pattern: all .cfg files, then .scr, then custom.*, then user.*. A
    // file such as custom.cfg matches two patterns and is added once for each.
    for (const char* pattern : {"*.cfg", "*.scr", "custom.*", "user.*"})
        for (const DirEntry& e : top)
            if (MatchesIgnoringCase(e.name, pattern)) add("", e.name);
    struct Sub {
        const char* dir;
        const char* prefix;
    };
    // Only .cfg files are taken from the subfolders, and the prefix spelt here becomes part of
    // both the menu caption and the path opened.
    for (Sub s : {Sub{"configs", "Configs\\"}, Sub{"config", "Config\\"},
                  Sub{"scripts", "Scripts\\"}, Sub{"macros", "Macros\\"}, Sub{"macro", "Macro\\"}})
        for (const DirEntry& e : files.List(InDir + s.dir + "\\*.cfg", false))
            add(s.prefix, e.name);
    return names;
}

void ConfigFiles::FindOtherConfigs(const std::string& InDir, std::vector<std::string>& PutWhere) {
    // Replaces whatever PutWhere held, which lets cmdEditConf_MouseUp reuse one vector for both
    // folders.
    PutWhere = ConfigListing(InDir);
}

void ConfigFiles::AddItemsToMenu(const std::vector<std::string>& Source, MenuArray& Where) {
    AddToMenu("No configs found", Where, Source);
    // An empty folder shows only its "New..." item.
    if (Source.empty()) Where[0].SetVisible(false);
}

std::vector<std::string> ConfigFiles::AddConfigsToList(std::string Path) {
    // Only "\" is checked here; ConfigListing also accepts a trailing "/".
    if (Path.empty() || Path.back() != '\\') Path += '\\';
    return ConfigListing(Path);
}

void ConfigFiles::cmdEditConf_Click() {
    EditConfig(g_.EditCfgName, "baseq2");
}

void ConfigFiles::cmdEditConf_MouseUp(MouseButton button) {
    // Left clicks are handled by Click; only the right button opens the menu.
    if (button != MouseButton::Right) return;
    std::vector<std::string> configs;
    FindOtherConfigs("baseq2", configs);
    AddItemsToMenu(configs, mnuRMBConf_BaseQ2);
    if (ModSelected()) {
        // This call overwrites the baseq2 list, which has already been put into its menu.
        FindOtherConfigs(PatchName(frm_), configs);
        AddItemsToMenu(configs, mnuRMBConf_PatchName);
        mnuRMBConf_PatchNameDir.nameCaption = true;
        mnuRMBConf_PatchNameDir.SetCaption(PatchName(frm_));
        mnuRMBConf_PatchNameDir.SetEnabled(true);
    } else {
        mnuRMBConf_PatchNameDir.SetEnabled(false);
        mnuRMBConf_PatchNameDir.SetCaption("No Patch Selected");
    }
    r_.DoEvents();
    r_.platform().dialogs.PopupMenu(mnuRMBConf);
}

void ConfigFiles::NewConfig(const std::string& InDir) {
    std::string patch = PatchName(frm_);
    std::string proposed;
    // The proposal is autoexec.cfg when the folder has none; otherwise "<mod>.cfg" when that is
    // missing and the folder is neither the mod itself nor baseq2. Example: mod "ctf", folder
    // "baseq2" with an autoexec.cfg but no ctf.cfg proposes "ctf.cfg". Otherwise the box starts
    // empty.
    if (!r_.FileExists(InDir + "\\autoexec.cfg"))
        proposed = "autoexec.cfg";
    else if (!r_.FileExists(InDir + "\\" + patch + ".cfg") && Lower(patch) != Lower(InDir) &&
             Lower(patch) != "baseq2")
        proposed = patch + ".cfg";
    std::string name = r_.platform().dialogs.InputBox(
        "Enter the filename of the new config (*.cfg)", "Enter Config Name", proposed);
    if (name.empty()) return;
    // "fast" becomes "fast.cfg".
    if (!Like(name, "*.cfg")) name += ".cfg";
    // A control character would be left out of the exec line, which would name another file.
    if (!ValidFileName(name, r_.platform().files.DeviceNamesReserved()) ||
        !UnsafeInValue(name).empty()) {
        r_.MsgBox(name + " is not a valid file name", MsgButtons::OK, MsgIcon::Exclamation,
                  "Invalid File Name!");
        return;
    }
    std::string path = InDir + "\\" + name;
    if (r_.FileExists(path)) {
        r_.MsgBox(name + " already exsits in " + InDir, MsgButtons::OK, MsgIcon::Exclamation,
                  "File Already Exists");
        return;
    }
    FileSystem& files = r_.platform().files;
    // Created exclusively: a file that appeared since the test above is never truncated.
    if (!files.CreateNew(path)) {
        r_.MsgBox("Error creating " + name + " in " + InDir, MsgButtons::OK, MsgIcon::Critical,
                  "Unable To Create File!");
        return;
    }
    bool isAutoexec = Lower(name) == "autoexec.cfg";
    std::string text = "//created on " + ShortDate(r_.platform().clock.Now()) + "\r\n";
    // The always-included command goes only into a new autoexec.cfg.
    if (isAutoexec && !g_.AlwaysIncCommand.empty()) text += g_.AlwaysIncCommand + "\r\n";
    // Written whole, so a full disk leaves no empty config behind: the empty file made above
    // goes again unless someone filled it meanwhile.
    if (!files.WriteAll(path, text)) {
        // An absent file gives no size, which is not equal to 0, so only a file that exists and is
        // still empty is deleted.
        if (files.FileSize(path) == std::int64_t{0}) files.Delete(path);
        r_.MsgBox("Unable to write to file '" + name + "'", MsgButtons::OK, MsgIcon::Critical,
                  "Unable To Wright To File!");
        return;
    }
    r_.OpenTextFile(path);
    // The exec line is offered only for a config other than autoexec.cfg, and only when the folder
    // has an autoexec.cfg to hold it.
    if (isAutoexec || !r_.FileExists(InDir + "\\autoexec.cfg")) return;
    if (r_.MsgBox("Do you want 'exec " + name + "' added to the autoexec.cfg\r\nin " + InDir + "?",
                  MsgButtons::YesNo, MsgIcon::Question, "Add To Autoexec.cfg") != MsgAnswer::Yes)
        return;
    AppendExecLine(InDir, name);
}

void ConfigFiles::AppendExecLine(const std::string& InDir, const std::string& name) {
    FileSystem& files = r_.platform().files;
    std::string autoexec = InDir + "\\autoexec.cfg";
    // The whole new content is written beside the old file and renamed over it, so a failed
    // write leaves the old autoexec.cfg whole.
    std::optional<std::string> old = files.ReadAll(autoexec);
    // Quoted as the game needs a name with a blank or a letter outside ASCII: unquoted, the
    // line would not run.
    if (!old || !files.WriteAll(autoexec, *old + "\r\nexec " + BareWord(name) + "\r\n\r\n"))
        r_.MsgBox("Unable to open 'autoexec.cfg'", MsgButtons::OK, MsgIcon::Critical,
                  "Cant Open Autoexec.cfg");
}

void ConfigFiles::CheckAutoExec() {
    // With the option off, no mod folder ever receives a copy.
    if (!g_.AutoCreateAutoexec) return;
    r_.WriteLog("\tAutoCreate autoexec.cfg is enabled, checking for autoexec.cfg...");
    std::string target = PatchName(frm_) + "\\autoexec.cfg";
    // Nothing happens when the mod already has its own autoexec.cfg or baseq2 has none to copy.
    if (r_.FileExists(target)) return;
    if (!r_.FileExists("baseq2\\autoexec.cfg")) return;
    r_.WriteLog("\tno autoexec.cfg found, copying from baseq2");
    FileSystem& files = r_.platform().files;
    // A convenience only: the game starts without it. One that appeared since the test above
    // is the mod's own and stays.
    if (!files.CopyNew("baseq2\\autoexec.cfg", target) && !r_.FileExists(target))
        r_.WriteLog("\tunable to copy autoexec.cfg (" + files.LastWriteFailure() +
                    "), starting without it");
}

void ConfigFiles::FillExecMenu(MenuArray& menu, const std::string& dir) {
    // Goes through AddConfigsToList, so EditCfgName is left out of the exec menus too.
    AddToMenu("No confgs found", menu, AddConfigsToList(dir));
}

void ConfigFiles::AddExecConfigs() {
    FillExecMenu(mnuRMB_exec_item, "baseq2");
}

void ConfigFiles::AddExecPatchConfigs() {
    if (!ModSelected()) {
        mnuRMB_exec_patchname.SetCaption("No Patch Selected");
        mnuRMB_exec_patchname.SetEnabled(false);
        return;
    }
    mnuRMB_exec_patchname.nameCaption = true;
    mnuRMB_exec_patchname.SetCaption(PatchName(frm_));
    mnuRMB_exec_patchname.SetEnabled(true);
    FillExecMenu(mnuRMB_exec_patch, PatchName(frm_));
}

std::string ConfigFiles::ExecName(const std::string& caption, const std::string& dir) {
    Platform& p = r_.platform();
    // For any other engine the caption is used as is, with its "\" separators.
    if (!p.shell.LinuxGame()) return caption;
    // A Linux engine finds "configs/fast.cfg" only as the file is spelt on disk, with "/".
    std::string name = caption;
    std::string folder = p.files.NativePath(dir) + "/";
    std::string file = p.files.NativePath(dir + "\\" + caption);
    // When the native file path does not begin with the native folder path, the caption is kept
    // and only its separators are turned.
    if (file.rfind(folder, 0) == 0) name = file.substr(folder.size());
    for (char& c : name)
        if (c == '\\') c = '/';
    return BareWord(name);
}

void ConfigFiles::InsertExec(const std::string& caption, const std::string& dir) {
    // The game parts the commands it starts with at every "+", and a quote or a control
    // character cannot reach it: the config would not run, or another would.
    if (std::string unsafe = UnsafeInStartCommand(caption); !unsafe.empty()) {
        r_.MsgBox("Quake 2 cannot execute '" + caption + "' from its command line:\r\n" +
                      "the name of a config there cannot hold " + unsafe + ".",
                  MsgButtons::OK, MsgIcon::Exclamation, "Can't Execute Config");
        return;
    }
    // Example: "Configs\fast.cfg" picked in baseq2 for a non-Linux engine gives "+exec
    // Configs\fast.cfg".
    std::string exec = "+exec " + ExecName(caption, dir);
    const std::string& text = frm_.cboAddidCommand.Text();
    // The same exec is never added twice.
    if (HoldsCommand(text, exec)) {
        r_.MsgBox(exec + " is already in the command line", MsgButtons::OK, MsgIcon::Information,
                  "Already In Command Line");
        return;
    }
    // A new exec is joined to the existing text by one blank; an empty box gets the exec alone.
    frm_.cboAddidCommand.SetText(text.empty() ? exec : text + " " + exec);
}

} // namespace vel
