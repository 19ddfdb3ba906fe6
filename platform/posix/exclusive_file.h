#pragma once
// Files created only where nothing stands yet: a name that appears at the last moment is left
// as it is, never truncated or replaced.

#include <string>

namespace vel {

// O_EXCL: false when the name exists or cannot be created.
bool CreateExclusive(const std::string& path);
// Copies into a temporary name beside `to`, then links it in place without replacing; false
// when `to` exists or the copy fails (the temporary file is removed either way).
bool CopyWithoutReplacing(const std::string& from, const std::string& to);

} // namespace vel
