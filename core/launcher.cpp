/*
 * Binds the main window's key handler and its hidden focus button to the launcher, whose routines,
 * settings store and startup share one platform, globals and window.
 */
#include "core/launcher.h"

namespace vel {

Launcher::Launcher(Platform& p, std::string commandLine)
    : platform(p), routines(p, globals, std::move(commandLine)),
      store(frmMain, globals, p.settings, routines), startup(frmMain, globals, routines, store) {
    frmMain.KeyDown = [this](Key k) { return Form_KeyDown(k); };
    frmMain.cmdSetFocus.Click = [this] { cmdSetFocus_Click(); };
}

bool Launcher::Form_KeyDown(Key key) {
    switch (key) {
    case Key::F10:
        startup.CloseLauncher();
    default:
        return false;
    }
}

void Launcher::cmdSetFocus_Click() {
    frmMain.SetFocus(frmMain.cmdRun_Quake);
}

// An empty game-directory box stands for the default "baseq2" folder.
std::string Launcher::PatchName() const {
    const std::string& t = frmMain.cboPatchName.Text();
    return t.empty() ? "baseq2" : t;
}

} // namespace vel
