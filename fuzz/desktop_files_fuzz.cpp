// libFuzzer target: any bytes as the user's mimeapps.list, as a desktop entry of ours and as
// the launcher's MIME package. Reading never crashes, and registering is idempotent: a second
// registration of the same type gives the text of the first.

#include "core/text.h"
#include "platform/posix/desktop_entry.h"
#include "platform/posix/mime_apps_list.h"
#include "platform/posix/mime_package.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);

    const std::string type = "application/x-quake2-map";
    std::string once = vel::MimeAppsWith(bytes, type, "velmora-open.desktop", true);
    if (vel::MimeAppsWith(once, type, "velmora-open.desktop", true) != once) __builtin_trap();
    std::string both = vel::MimeAppsWith(once, type, "velmora-velmora.desktop", false);
    if (vel::MimeAppsWith(both, type, "velmora-velmora.desktop", false) != both) __builtin_trap();

    vel::DesktopEntry entry;
    entry.name = "Play in Quake 2";
    entry.exec = vel::ExecFromCommand("/usr/bin/velmora", "/usr/bin/velmora " + bytes);
    entry.mimeTypes = vel::DesktopEntryMimeTypes(bytes);
    std::string text = vel::DesktopEntryText(entry);
    // What was written reads back as the same types.
    if (vel::DesktopEntryMimeTypes(text) != entry.mimeTypes) __builtin_trap();
    // An earlier version's entry giving a type up lists the others it listed, in their order;
    // giving it up again changes nothing.
    std::vector<std::string> others;
    for (const std::string& t : entry.mimeTypes)
        if (!vel::EqualIgnoringCase(t, type)) others.push_back(t);
    std::string old = vel::OldDesktopEntryWithout(bytes, type);
    if (vel::DesktopEntryMimeTypes(old) != others) __builtin_trap();
    if (vel::OldDesktopEntryWithout(old, type) != old) __builtin_trap();

    // The comment is one of the launcher's own titles: text, never control bytes.
    std::string comment;
    for (char c : bytes.substr(0, 40))
        if (c >= ' ' && c <= '~') comment += c;
    vel::MimeTypeInfo info{type, comment, "application-x-quake2-map", "*.bsp", ""};
    std::string package = vel::MimePackageWith(bytes, info);
    if (vel::MimePackageWith(package, info) != package) __builtin_trap();
    return 0;
}
