#include "platform/linux/ProgramPaths.h"

#include "app/PathsSafety.h"
#include "platform/linux/Process.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace orbo::linux_os {

namespace {

// The entry itself (a link as a link) or, following links, what it leads to.
PathFacts factsOf(const std::filesystem::path& path, bool followLinks) {
    PathFacts facts;
    facts.path = path.string();
    struct stat info {};
    if ((followLinks ? ::stat : ::lstat)(facts.path.c_str(), &info) != 0)
        return facts;
    facts.exists = true;
    facts.owner = info.st_uid;
    facts.mode = info.st_mode & 07777;
    return facts;
}

} // namespace

std::string userDirUnsafe(const Paths& paths) {
    if (!paths.installed())
        return {};
    UserFolderFacts facts;
    facts.user = ::geteuid();
    // The folders as they lie: a link on the way (a configuration folder kept elsewhere) is
    // judged by where it leads.
    std::error_code ignored;
    const std::filesystem::path folder = std::filesystem::weakly_canonical(paths.userDir, ignored);
    for (std::filesystem::path at = folder.empty() ? std::filesystem::path(paths.userDir) : folder;;
         at = at.parent_path()) {
        facts.folders.push_back(factsOf(at, false));
        if (at == at.parent_path())
            break;
    }
    for (const std::string& file : {paths.configPath, paths.macroFileEn(), paths.macroFileCn(),
                                    paths.programsPath(), paths.dialogsPath()})
        facts.files.push_back(factsOf(file, true));
    return unsafeUserFolder(facts).value_or("");
}

Paths programPaths() {
    PathsSetting setting;
    setting.executablePath = commandPathOf(executablePath());
    const std::string folder = exeDirOf(setting.executablePath);
    std::error_code ignored;
    setting.skinsBesideProgram = std::filesystem::is_directory(folder + "/skins", ignored);
    setting.programFolderWritable = ::access(folder.c_str(), W_OK) == 0;
    setting.configHome = configHome();
    Paths paths = choosePaths(setting);
    paths.userDirUnsafe = userDirUnsafe(paths);
    return paths;
}

} // namespace orbo::linux_os
