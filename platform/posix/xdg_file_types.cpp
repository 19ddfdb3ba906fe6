#include "platform/posix/xdg_file_types.h"

#include "core/text.h"
#include "core/unicode_case.h"
#include "platform/posix/desktop_entry.h"
#include "platform/posix/helper_program.h"
#include "platform/posix/mime_apps_list.h"
#include "platform/posix/mime_package.h"
#include "platform/posix/regular_file.h"
#include "platform/posix/replace_file.h"
#include "platform/posix/xdg_dirs.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace vel {

namespace {
struct KnownType {
    const char* extension;
    const char* mimeType;
    const char* magic;
};

// A Quake 2 map starts with "IBSP" and the version 38.
const char* const kMapMagic = "    <magic priority=\"50\">\n"
                              "      <match type=\"string\" value=\"IBSP\" offset=\"0\">\n"
                              "        <match type=\"little32\" value=\"38\" offset=\"4\"/>\n"
                              "      </match>\n"
                              "    </magic>\n";

const KnownType kTypes[] = {
    {".bsp", "application/x-quake2-map", kMapMagic},
    {".dm2", "application/x-quake2-demo", ""},
    {".cin", "video/x-quake2-cinematic", ""},
};

// The shell's icon references count the icons held in the program: 0 is its own.
std::string IconName(const std::string& reference, const std::string& mimeType) {
    size_t comma = reference.rfind(',');
    std::string index = comma == std::string::npos ? "" : reference.substr(comma + 1);
    if (index == "0" || index.empty()) return "velmora";
    std::string name = mimeType;
    for (char& c : name)
        if (c == '/') c = '-';
    return name;
}

// A missing file reads as empty; one that exists but cannot be read gives nothing, so it is
// never replaced by a file that lost its other lines.
std::optional<std::string> Read(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec) && !ec) return std::string();
    // A FIFO or device in the file's place would hold the window, waiting for a writer.
    return ReadRegularFile(path);
}

// Writes only what changed: nothing when the file holds the bytes, otherwise why not.
std::error_code Update(const std::string& path, const std::string& bytes, const std::string& old) {
    if (bytes == old) return {};
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    return ReplaceFile(path, bytes);
}

// Why the desktop cannot start the program from an entry, or nothing.
std::string Unstartable(const std::string& program) {
    if (!IsUtf8(program))
        return "Velmora's own path is not UTF-8 text, which a desktop entry cannot hold: '" +
               program + "'.";
    // GLib looks the program up before it expands "%%" to "%", and finds nothing.
    if (program.find('%') != std::string::npos)
        return "Velmora's own path holds a \"%\", which the desktop cannot start: '" + program +
               "'.";
    return {};
}

std::string CannotWrite(const std::string& path, const std::error_code& why) {
    return "Can't write '" + path + "': " + why.message() + ".";
}
} // namespace

XdgFileTypes::XdgFileTypes(std::string program, std::string dataHome, std::string configHome,
                           std::string searchPath)
    : program_(std::move(program)), dataHome_(std::move(dataHome)),
      configHome_(std::move(configHome)), searchPath_(std::move(searchPath)) {}

XdgFileTypes::XdgFileTypes()
    : XdgFileTypes(OwnPath(), XdgDir("XDG_DATA_HOME", ".local/share"),
                   XdgDir("XDG_CONFIG_HOME", ".config"),
                   std::getenv("PATH") ? std::getenv("PATH") : "/usr/local/bin:/usr/bin:/bin") {}

std::string XdgFileTypes::OwnPath() {
    std::string path(4096, '\0');
    ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    return n > 0 ? path.substr(0, static_cast<size_t>(n)) : std::string();
}

std::string XdgFileTypes::DesktopId(const std::string& extension, const std::string& verb) {
    std::string type = Lower(extension);
    if (!type.empty() && type[0] == '.') type.erase(0, 1);
    return "velmora-" + type + "-" + Lower(verb) + ".desktop";
}

std::string XdgFileTypes::Register(const FileTypeVerb& v) {
    const KnownType* known = nullptr;
    for (const KnownType& t : kTypes)
        if (Lower(v.extension) == t.extension) known = &t;
    if (!known) return "The desktop knows no file type '" + v.extension + "'.";
    if (std::string why = Unstartable(program_); !why.empty()) return why;
    std::string exec = ExecFromCommand(program_, v.command);
    if (exec.empty()) return "The desktop cannot start '" + v.command + "'.";

    // The type first, so that the desktop knows the files the entry is for.
    const std::string mimeDir = dataHome_ + "/mime";
    const std::string packagePath = mimeDir + "/packages/velmora.xml";
    std::optional<std::string> oldPackage = Read(packagePath);
    if (!oldPackage) return "Can't read '" + packagePath + "'.";
    MimeTypeInfo info{known->mimeType, v.title, IconName(v.icon, known->mimeType),
                      "*" + std::string(known->extension), known->magic};
    std::string newPackage = MimePackageWith(*oldPackage, info);
    if (auto why = Update(packagePath, newPackage, *oldPackage))
        return CannotWrite(packagePath, why);
    if (newPackage != *oldPackage || !std::filesystem::exists(mimeDir + "/mime.cache")) {
        // A desktop without shared-mime-info has no database to update.
        std::string compiler = FindHelper("update-mime-database", searchPath_);
        if (!compiler.empty()) RunHelper(compiler, {mimeDir}, std::chrono::minutes(1));
    }

    // Each type and verb has an entry of its own, so each type keeps the options it was
    // registered with.
    const bool open = Lower(v.verb) == "open";
    const std::string id = DesktopId(known->extension, v.verb);
    const std::string entryPath = dataHome_ + "/applications/" + id;
    std::optional<std::string> oldEntry = Read(entryPath);
    if (!oldEntry) return "Can't read '" + entryPath + "'.";
    DesktopEntry entry;
    entry.name = open ? "Play in Quake 2" : "Velmora - Marrow Edition";
    entry.exec = exec;
    entry.icon = "velmora";
    entry.mimeTypes = {known->mimeType};
    // The menu lists the launcher through its installed entry alone.
    entry.noDisplay = true;
    if (auto why = Update(entryPath, DesktopEntryText(entry), *oldEntry))
        return CannotWrite(entryPath, why);

    // The one entry per verb of earlier versions served every type with one type's options,
    // and listed the launcher in the menu a second time: it gives this type up, and goes once
    // it serves none of ours, so the types not registered now still open as they did.
    for (const char* old : {"velmora-open.desktop", "velmora-velmora.desktop"}) {
        const std::string oldPath = dataHome_ + "/applications/" + old;
        std::optional<std::string> oldText = Read(oldPath);
        std::string rest = oldText ? OldDesktopEntryWithout(*oldText, known->mimeType) : "";
        const std::vector<std::string> types = DesktopEntryMimeTypes(rest);
        const bool serves = std::any_of(types.begin(), types.end(), [](const std::string& type) {
            return std::any_of(std::begin(kTypes), std::end(kTypes), [&type](const KnownType& t) {
                return EqualIgnoringCase(type, t.mimeType);
            });
        });
        std::error_code ignored;
        if (!serves)
            std::filesystem::remove(oldPath, ignored);
        else
            Update(oldPath, rest, *oldText);
    }

    // The defaults only name an entry that exists.
    const std::string listPath = configHome_ + "/mimeapps.list";
    std::optional<std::string> oldList = Read(listPath);
    if (!oldList) return "Can't read '" + listPath + "'.";
    if (auto why = Update(listPath, MimeAppsWith(*oldList, known->mimeType, id, open), *oldList))
        return CannotWrite(listPath, why);
    return {};
}

} // namespace vel
