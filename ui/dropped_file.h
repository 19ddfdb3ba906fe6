#pragma once
// The file a drag brings from a file manager, as the bytes of its local path.

#include <string>

class QMimeData;

namespace vel::ui {

// The first local file of the drag, or "" when it brings none. Read from the raw URI list so
// that a name that is not UTF-8 keeps its bytes.
std::string FirstDroppedFile(const QMimeData* mime);

} // namespace vel::ui
