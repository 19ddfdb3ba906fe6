#pragma once
// The private temporary folder of a fuzz run; the targets' files and the platform double's
// file system live there.

#include <cstdlib>
#include <string>

namespace vel::fuzz {

// One folder for the whole run: the fuzzer calls the target many thousand times.
inline const std::string& Folder() {
    static const std::string folder = [] {
        char name[] = "/tmp/velmora-fuzz-XXXXXX";
        return std::string(::mkdtemp(name) ? name : "/tmp");
    }();
    return folder;
}

} // namespace vel::fuzz
