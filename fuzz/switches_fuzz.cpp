// libFuzzer target: any text as the program's own command line, run through the switches in a
// Quake 2 folder with a map, a demo and a profile in it. Nothing may crash or hang; closing the
// launcher ends the run as it ends the program.

#include "core/program_end.h"
#include "core/text.h"
#include "doubles/platform_doubles.h"
#include "fuzz/fuzz_folder.h"
#include "wiring/launcher.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {
void Prepare() {
    static bool done = false;
    if (done) return;
    done = true;
    const std::string root = vel::fuzz::Folder();
    std::filesystem::create_directories(root + "/baseq2/maps");
    std::filesystem::create_directories(root + "/baseq2/demos");
    std::ofstream(root + "/baseq2/maps/q2dm1.bsp") << "IBSP";
    std::ofstream(root + "/baseq2/demos/a.dm2") << "demo";
    std::ofstream(root + "/fast.vel") << "-1,0,\"\",\"\",\"D:\",\"q2dm1\",\"8\",\"0\",\"0\",\"\",0,"
                                         "0,1,0,#FALSE#,0,0,0,\"\",#TRUE#\r\n";
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Prepare();
    vel::doubles::QuietPlatform p(vel::fuzz::Folder());
    // The fuzzer's bytes are the command line; files it names stay inside the folder.
    const std::string line(reinterpret_cast<const char*>(data), size);
    const std::string lower = vel::Lower(line);
    if (lower.find("..") != std::string::npos || lower.find("delfile") != std::string::npos)
        return -1;
    vel::Launcher l(p.platform, line);
    try {
        l.switches.ProcessCommandLine();
    } catch (const vel::ProgramEnd&) {
    }
    return 0;
}
