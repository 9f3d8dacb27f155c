#include "app/DialogFolder.h"

#include "platform/ProfileFiles.h"

#include <filesystem>
#include <system_error>

namespace orbo {
namespace {

constexpr std::string_view SECTION = "FileDialogs";
constexpr std::string_view KEY = "LastFolder";
// Folders as long as the system allows.
constexpr std::size_t kMostFolderUnits = 4096;

// The path without its last component: "/a/b" for "/a/b/c.dat", "/" for "/c.dat".
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

} // namespace

std::string dialogFolder(const Paths& paths, ProfileFiles& files) {
    const std::string last =
        files.readValue(paths.dialogsPath(), SECTION, KEY, kMostFolderUnits);
    return last.starts_with('/') ? last : paths.userDir;
}

void rememberDialogFolder(const Paths& paths, ProfileFiles& files, const std::string& chosen) {
    const std::string folder = folderOf(chosen);
    if (folder.empty() || folder == dialogFolder(paths, files))
        return;
    // Losing it costs only a click through the folders; a message would cost more.
    files.writeValue(paths.dialogsPath(), SECTION, KEY, folder);
}

bool isOwnMacroFile(const Paths& paths, const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path chosen = fs::path(path).lexically_normal();
    for (const std::string& own :
         {paths.macroFileEn(), paths.macroFileCn(), paths.constMacroFile()}) {
        // The same file under another name (a link, a folder given twice) counts as well.
        std::error_code unknown;
        if (fs::path(own).lexically_normal() == chosen || fs::equivalent(own, path, unknown))
            return true;
    }
    return false;
}

} // namespace orbo
