#pragma once
// The game's config files: the "Edit Config" button and its menu, new configs with their exec
// line in autoexec.cfg, the "+exec" sub-menus and a mod's copy of baseq2's autoexec.cfg.

#include "core/frm_main.h"
#include "core/globals.h"
#include "core/routines.h"

#include <string>
#include <vector>

namespace vel {

// The date as the user's short date format writes it.
std::string ShortDate(const DateTime& t);

class ConfigFiles {
  public:
    ConfigFiles(FrmMain& frm, Globals& g, Routines& r);

    MenuItem mnuRMBConf{"mnuRMBConf"};
    MenuItem mnuRMBConf_BaseQ2Dir{"mnuRMBConf_BaseQ2Dir"};
    MenuArray mnuRMBConf_BaseQ2{"mnuRMBConf_BaseQ2"};
    MenuItem mnuRMBConf_BaseQ2New{"mnuRMBConf_BaseQ2New"};
    MenuItem mnuRMBConf_PatchNameDir{"mnuRMBConf_PatchNameDir"};
    MenuArray mnuRMBConf_PatchName{"mnuRMBConf_PatchName"};
    MenuItem mnuRMBConf_PatchNameNew{"mnuRMBConf_PatchNameNew"};
    // Sub-menu of the insert-command menu.
    MenuItem mnuRMB_exec{"mnuRMB_exec"};
    MenuItem mnuRMB_exec_BaseQ2{"mnuRMB_exec_BaseQ2"};
    MenuArray mnuRMB_exec_item{"mnuRMB_exec_item"};
    MenuItem mnuRMB_exec_patchname{"mnuRMB_exec_patchname"};
    MenuArray mnuRMB_exec_patch{"mnuRMB_exec_patch"};

    void Wire();

    void FindConf();
    void EditConfig(const std::string& ConfName, std::string Dir2Use);
    // The config names of a folder, relative to it, in listing order; a name two patterns
    // match is there twice, and EditCfgName is left out.
    std::vector<std::string> ConfigListing(std::string InDir);
    void FindOtherConfigs(const std::string& InDir, std::vector<std::string>& PutWhere);
    void AddItemsToMenu(const std::vector<std::string>& Source, MenuArray& Where);
    // The config listing of a folder, named with or without a separator at its end.
    std::vector<std::string> AddConfigsToList(std::string Path);
    void NewConfig(const std::string& InDir);
    // Gives a mod baseq2's autoexec.cfg before a launch; a copy that cannot be made is logged
    // and never stops the launch.
    void CheckAutoExec();
    void AddExecConfigs();
    void AddExecPatchConfigs();

    void cmdEditConf_Click();
    void cmdEditConf_MouseUp(MouseButton button);
    // The name "+exec" gives the game for a menu item's caption in the game directory `dir`.
    std::string ExecName(const std::string& caption, const std::string& dir);
    // Puts "+exec" for the config of a menu item's caption in `dir` into the extra parameters.
    void InsertExec(const std::string& caption, const std::string& dir);

  private:
    bool ModSelected() const;
    void FillExecMenu(MenuArray& menu, const std::string& dir);
    void AppendExecLine(const std::string& InDir, const std::string& name);

    FrmMain& frm_;
    Globals& g_;
    Routines& r_;
};

} // namespace vel
