/*
 * Collects what the running system says about the executable's folder and the user's configuration
 * folder, and leaves the choice to choosePaths().
 */
#include "platform/linux/ProgramPaths.h"

#include "platform/linux/Process.h"

#include <filesystem>
#include <unistd.h>

namespace orbo::linux_os {

Paths programPaths() {
    PathsSetting setting;
    setting.executablePath = executablePath();
    const std::string folder = exeDirOf(setting.executablePath);
    // With an error code is_directory() does not throw; a missing folder simply gives false.
    std::error_code ignored;
    setting.skinsBesideProgram = std::filesystem::is_directory(folder + "/skins", ignored);
    setting.programFolderWritable = ::access(folder.c_str(), W_OK) == 0;
    setting.configHome = configHome();
    return choosePaths(setting);
}

} // namespace orbo::linux_os
