// libFuzzer target: any bytes as a profile (".vel"). Loading must not crash whatever the file
// holds, and the settings a profile leaves in the window are saved and loaded back unchanged,
// unless the launcher refuses to save them (a text it could not read back apart).

#include "doubles/platform_doubles.h"
#include "fuzz/fuzz_folder.h"
#include "wiring/launcher.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vel::doubles::QuietPlatform p(vel::fuzz::Folder());
    std::ofstream(vel::fuzz::Folder() + "/in.vel", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    vel::Launcher first(p.platform, "");
    first.profiles.GetSettingsFromFile("in.vel");
    const std::string text = first.profiles.ProfileText();

    // The last input's profile must not pass for this one's when this one is refused.
    const std::string out = vel::fuzz::Folder() + "/out.vel";
    std::filesystem::remove(out);
    first.profiles.PutSettingsInFile("out.vel");
    if (!std::filesystem::exists(out)) return 0;
    vel::Launcher second(p.platform, "");
    second.profiles.GetSettingsFromFile("out.vel");
    if (second.profiles.ProfileText() != text) __builtin_trap();
    return 0;
}
