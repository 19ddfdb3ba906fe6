// libFuzzer target: any bytes as BrkAddress.brk. Loading must not crash, hold no more entries
// than the slots, and a book saved after a change loads back with the same entries.

#include "doubles/platform_doubles.h"
#include "fuzz/fuzz_folder.h"
#include "wiring/launcher.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vel::doubles::QuietPlatform p(vel::fuzz::Folder());
    std::ofstream(vel::fuzz::Folder() + "/BrkAddress.brk", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    vel::Launcher first(p.platform, "");
    first.addressBookFile.LoadAddressBook();
    const vel::AddressBook& book = first.addressBook;
    if (book.AddressCount < 0 || book.AddressCount > vel::kAddressSlots) __builtin_trap();

    first.addressBookFile.MarkChanged();
    first.addressBookFile.SaveAddressBook();
    vel::Launcher second(p.platform, "");
    second.addressBookFile.LoadAddressBook();
    if (second.addressBook.AddressCount != book.AddressCount) __builtin_trap();
    for (int k = 0; k < book.AddressCount; ++k) {
        const auto& a = book.entries[static_cast<size_t>(k)];
        const auto& b = second.addressBook.entries[static_cast<size_t>(k)];
        if (a.Alias != b.Alias || a.Address != b.Address) __builtin_trap();
    }
    return 0;
}
