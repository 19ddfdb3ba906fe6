#pragma once
// A path Qt gives back (a file dialog's choice, a folder tree's folder) as the bytes of the
// file it names. Qt shows a byte of a name that is no part of UTF-8 as U+FFFD and gives the
// name back that way; the file on disk keeps its own bytes.

#include <QString>
#include <string>

namespace vel::ui {

// Each part of the path that is not on disk as Qt spells it is the one entry of its folder
// that shows as that part; a part no entry (or more than one) shows as stays as given, so a
// new file keeps the name the player typed.
std::string LocalPath(const QString& path);

} // namespace vel::ui
