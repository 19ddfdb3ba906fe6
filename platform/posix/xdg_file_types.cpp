#include "platform/posix/xdg_file_types.h"

#include "core/text.h"
#include "platform/posix/desktop_entry.h"
#include "platform/posix/mime_apps_list.h"
#include "platform/posix/mime_package.h"
#include "platform/posix/replace_file.h"
#include "platform/posix/xdg_dirs.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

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
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Writes only what changed; true when the file now differs from before.
bool Update(const std::string& path, const std::string& bytes, const std::string& old) {
    if (bytes == old) return false;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    return !ReplaceFile(path, bytes);
}

void UpdateMimeDatabase(const std::string& mimeDir) {
    std::string program = "update-mime-database";
    char* argv[] = {program.data(), const_cast<char*>(mimeDir.c_str()), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // A desktop without shared-mime-info has no database to update.
    if (posix_spawnp(&pid, program.c_str(), &quiet, nullptr, argv, environ) == 0) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
}
} // namespace

XdgFileTypes::XdgFileTypes(std::string program, std::string dataHome, std::string configHome)
    : program_(std::move(program)), dataHome_(std::move(dataHome)),
      configHome_(std::move(configHome)) {}

XdgFileTypes::XdgFileTypes(std::string program)
    : XdgFileTypes(std::move(program), XdgDir("XDG_DATA_HOME", ".local/share"),
                   XdgDir("XDG_CONFIG_HOME", ".config")) {}

std::string XdgFileTypes::DesktopId(const std::string& verb) {
    return "velmora-" + Lower(verb) + ".desktop";
}

void XdgFileTypes::Register(const FileTypeVerb& v) {
    const KnownType* known = nullptr;
    for (const KnownType& t : kTypes)
        if (Lower(v.extension) == t.extension) known = &t;
    std::string exec = ExecFromCommand(program_, v.command);
    if (!known || exec.empty()) return;

    const std::string mimeDir = dataHome_ + "/mime";
    const std::string packagePath = mimeDir + "/packages/velmora.xml";
    std::optional<std::string> oldPackage = Read(packagePath);
    if (!oldPackage) return;
    MimeTypeInfo info{known->mimeType, v.title, IconName(v.icon, known->mimeType),
                      "*" + std::string(known->extension), known->magic};
    bool packageChanged = Update(packagePath, MimePackageWith(*oldPackage, info), *oldPackage);
    if (packageChanged || !std::filesystem::exists(mimeDir + "/mime.cache"))
        UpdateMimeDatabase(mimeDir);

    const bool open = Lower(v.verb) == "open";
    const std::string id = DesktopId(v.verb);
    const std::string entryPath = dataHome_ + "/applications/" + id;
    std::optional<std::string> oldEntry = Read(entryPath);
    if (!oldEntry) return;
    DesktopEntry entry;
    entry.name = open ? "Play in Quake 2" : "Velmora - Marrow Edition";
    entry.exec = exec;
    entry.icon = "velmora";
    entry.mimeTypes = DesktopEntryMimeTypes(*oldEntry);
    if (std::find(entry.mimeTypes.begin(), entry.mimeTypes.end(), known->mimeType) ==
        entry.mimeTypes.end())
        entry.mimeTypes.push_back(known->mimeType);
    entry.noDisplay = open;
    Update(entryPath, DesktopEntryText(entry), *oldEntry);

    const std::string listPath = configHome_ + "/mimeapps.list";
    std::optional<std::string> oldList = Read(listPath);
    if (oldList) Update(listPath, MimeAppsWith(*oldList, known->mimeType, id, open), *oldList);
}

} // namespace vel
