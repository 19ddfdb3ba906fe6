// libFuzzer target: any bytes as the settings file. Reading must not crash, and whatever the
// store then holds is written and read back unchanged, together with keys and values made of
// the input's own bytes.

#include "fuzz/fuzz_folder.h"
#include "platform/posix/settings_file.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {
std::string written;

std::error_code Capture(const std::string&, const std::string& text) {
    written = text;
    return {};
}

void Save(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = vel::fuzz::Folder() + "/settings";
    Save(path, bytes);
    vel::SettingsFile loaded(path, Capture);

    // Keys and values from the input: pieces between NUL bytes, taken in pairs.
    std::vector<std::string> pieces(1);
    for (char c : bytes) {
        if (c == '\0')
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    vel::SettingsFile fresh(vel::fuzz::Folder() + "/none", Capture);
    fresh.BeginBatch();
    loaded.BeginBatch();
    for (size_t i = 0; i + 1 < pieces.size(); i += 2) {
        fresh.Put("App", "Section\\" + pieces[i], pieces[i], pieces[i + 1]);
        loaded.Put("App", "Section", pieces[i], pieces[i + 1]);
    }
    written.clear();
    fresh.EndBatch();
    Save(path, written);
    vel::SettingsFile back(path, Capture);
    for (size_t i = 0; i + 1 < pieces.size(); i += 2) {
        const std::string want = fresh.Get("App", "Section\\" + pieces[i], pieces[i], "\x01none");
        if (back.Get("App", "Section\\" + pieces[i], pieces[i], "\x01none") != want)
            __builtin_trap();
    }
    // The file as `loaded` read it: no other program wrote it meanwhile.
    Save(path, bytes);
    written.clear();
    loaded.EndBatch();
    Save(path, written);
    vel::SettingsFile again(path, Capture);
    for (size_t i = 0; i + 1 < pieces.size(); i += 2)
        if (again.Get("App", "Section", pieces[i], "\x01none") !=
            loaded.Get("App", "Section", pieces[i], "\x01none"))
            __builtin_trap();
    return 0;
}
