#pragma once
// Fills a menu array from a list of texts, with a disabled placeholder when the list is empty.

#include "core/controls.h"

#include <string>
#include <vector>

namespace vel {

void AddToMenu(const std::string& defCaption, MenuArray& addMenu,
               const std::vector<std::string>& source, bool clearFirst = true);

} // namespace vel
