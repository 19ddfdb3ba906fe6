#pragma once
// Reading files that others may have planted: a FIFO or a device in a shared folder must not
// hang the launcher in open() or read(), so only ordinary files are read, checked on the open
// descriptor rather than by name.

#include <cstdint>
#include <optional>
#include <string>

namespace vel {

// A descriptor open for reading on an ordinary file, or -1 with errno set (EINVAL for anything
// that is not an ordinary file). Never blocks on a FIFO.
int OpenRegularFile(const std::string& path);

// Up to `count` bytes from `offset` (fewer at the end of the file); nothing when the file is
// not an ordinary file or cannot be read.
std::optional<std::string> ReadRegularFile(const std::string& path, std::int64_t offset = 0,
                                           std::int64_t count = INT64_MAX);

} // namespace vel
