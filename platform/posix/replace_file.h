#pragma once
// Writes a file whole through a temporary file beside it, flushed to disk and renamed over
// the old one, so an interrupted write leaves the old file as it was.

#include <optional>
#include <string>
#include <sys/types.h>

namespace vel {

// `mode`: the new file's permissions; without it an existing file keeps its own and a new one
// gets the usual default (0666 less the umask).
bool ReplaceFile(const std::string& path, const std::string& bytes,
                 std::optional<mode_t> mode = std::nullopt);

} // namespace vel
