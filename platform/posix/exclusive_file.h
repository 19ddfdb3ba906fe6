#pragma once
// Files created only where nothing stands yet: a name that appears at the last moment is left
// as it is, never truncated or replaced.

#include <string>
#include <system_error>

namespace vel {

// O_EXCL: false when the name exists or cannot be created.
bool CreateExclusive(const std::string& path);
// Copies into a temporary name beside `to`, then renames it in place without replacing;
// why not when `to` exists or the copy fails (the temporary file is removed either way, and
// one left by a killed copy is removed by the next).
std::error_code CopyWithoutReplacing(const std::string& from, const std::string& to);

} // namespace vel
