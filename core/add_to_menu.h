#pragma once
// Fills a menu array from a list of texts, with a disabled placeholder when the list is empty.
// The custom commands' routine, kept with the controls because the map pop-up and the config
// menus fill their arrays with it too.

#include "core/controls.h"

#include <string>
#include <vector>

namespace vel {

void AddToMenu(const std::string& defCaption, MenuArray& addMenu,
               const std::vector<std::string>& source, bool clearFirst = true);

} // namespace vel
