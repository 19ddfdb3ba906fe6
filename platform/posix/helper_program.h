#pragma once
// The desktop's helper programs (xdg-open, update-mime-database): found as the game program
// is, in the absolute folders of PATH only, and run without a shell.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace vel {

// The helper's absolute path, or nothing when no absolute PATH folder holds it as a program.
// An empty or relative PATH entry would search the current folder, where anyone may plant one.
std::string FindHelper(const std::string& name, const std::string& searchPath);

// Runs the helper with exactly these argument bytes, its output discarded, and waits at most
// `wait` for it: its exit status (-1 when it could not start or died of a signal), or nothing
// when it still runs (it is reaped when it ends).
std::optional<int> RunHelper(const std::string& program, const std::vector<std::string>& arguments,
                             std::chrono::milliseconds wait);

} // namespace vel
