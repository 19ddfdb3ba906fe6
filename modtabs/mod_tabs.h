#pragma once
// The Rampart, KOR and Warband tabs: what each mod adds to the command line, the deathmatch
// flags and the server config file, and the checks on the tabs' own fields.

#include "core/frm_main.h"
#include "core/routines.h"
#include "launch/mod_options.h"

#include <functional>
#include <string>
#include <vector>

namespace vel {

class ModTabs : public ModOptions {
  public:
    // dmFlags gives the standard flags value; refreshDMFlags repaints the flag captions.
    ModTabs(FrmMain& frm, Routines& r, std::function<double()> dmFlags,
            std::function<void()> refreshDMFlags);

    std::string RampartComString() const;
    std::string KORComString() const;
    std::string WarbandComString() const;

    double RampartDMFlags() const;
    double KORDMFlags() const;
    double KORCTFDMFlags() const;
    double WarbandDMFlags() const;

    std::vector<std::string> RampartFileSettings() const;
    std::vector<std::string> KORFileSettings() const;
    // The Warband mod reads no server settings of its own; it answers as the other tabs do.
    std::vector<std::string> WarbandFileSettings() const { return {}; }

    // A tab applies while it is switched on and names the game folder, blanks around its name
    // and letter case aside.
    std::vector<ModTab> TabsFor(const std::string& gameFolder) const override;
    std::string ComString(ModTab tab) const override;
    double DMFlags(ModTab tab) const override;
    std::vector<std::string> FileSettings(ModTab tab) const override;

    void chkKORCTF_Click();
    // Focus-loss check of one of the tabs' number boxes.
    void CheckNumber(TextBox& box);
    // The number boxes of every tab, or of the tabs a launch of the game folder uses, checked
    // as when left.
    void CheckNumbers();
    void CheckNumbersFor(const std::string& gameFolder);
    void EditFile(const ComboBox& game, const TextBox& name, const char* extension);

    // Connects the tabs' controls to their handlers.
    void Wire();

  private:
    // The mod folder a tab names: blanks around the name in its box are none of it.
    static std::string TabFolder(const ComboBox& game);
    // The tab's number boxes in the window's order.
    std::vector<TextBox*> NumberBoxes(ModTab tab);
    // As the focus leaves the box: the check's spinner change does not pull the focus back.
    void CheckLeftBox(TextBox& box);

    FrmMain& frm_;
    Routines& r_;
    std::function<double()> dmFlags_;
    std::function<void()> refreshDMFlags_;
    // While a number box's focus-loss check runs.
    bool boxLeaving_ = false;
};

} // namespace vel
