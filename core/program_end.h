#pragma once

namespace vel {

// Thrown once the launcher has closed: nothing after it may run. Whoever dispatched the
// event catches it and ends the program.
struct ProgramEnd {};

} // namespace vel
