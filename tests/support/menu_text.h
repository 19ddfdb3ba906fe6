#pragma once
// A pop-up menu as the player sees it, one line per visible item, and items found by the
// captions on the way to them.

#include "core/controls.h"

#include <string>
#include <vector>

namespace vel::test {

// Sub-menu items are indented by two blanks; a disabled item ends in " (disabled)".
std::vector<std::string> MenuLines(const MenuItem& menu);
// The visible item reached through the given captions; nothing when there is none.
MenuItem* MenuPath(MenuItem& menu, const std::vector<std::string>& captions);

} // namespace vel::test
