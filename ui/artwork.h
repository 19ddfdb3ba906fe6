#pragma once
// The launcher's own artwork, drawn from the SVG files built into the program.

#include <QIcon>
#include <QPixmap>

namespace vel::ui {

// The program's icon, carried by every window.
QIcon ProgramIcon();
// Gives every window, open or to come, the program's icon; drawn the first time only.
void ShareProgramIcon();
// The sign of a button that empties a box.
QIcon ClearSign();
// The logo of the About window at the given size.
QPixmap Logo(const QSize& size);

} // namespace vel::ui
