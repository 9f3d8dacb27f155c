/*
 * Works out where the program's data and the user's files lie, and fills the user's folder on
 * first use. choosePaths starts from the all-in-one layout of makePaths and moves the parts that
 * cannot stay beside the program. seedUserFiles then takes the finished Paths, so it has to run
 * after that choice.
 */
#include "app/Paths.h"

#include <filesystem>
#include <system_error>
#include <utility>

#ifndef ORBO_DATA_FROM_BIN
// Relative to the program's folder: from "/usr/bin" it leads to "/usr/share/ORBO_GMouse".
#define ORBO_DATA_FROM_BIN "../share/ORBO_GMouse"
#endif
#ifndef ORBO_BIN_FROM_PROGRAM
#define ORBO_BIN_FROM_PROGRAM "../../bin"
#endif

namespace orbo {

namespace fs = std::filesystem;

namespace {

// "/usr/bin/.." reads as "/usr" in messages and in --status.
std::string normalised(const std::string& path) {
    return fs::path(path).lexically_normal().string();
}

} // namespace

std::string exeDirOf(std::string_view executablePath) {
    const auto slash = executablePath.find_last_of('/');
    if (slash == std::string_view::npos)
        return {};
    return std::string(executablePath.substr(0, slash));
}

// A bare name is returned unchanged. With the default macro "/usr/lib/x/prog" becomes
// "/usr/lib/x/../../bin/prog", which normalises to "/usr/bin/prog".
std::string commandPathOf(std::string_view programPath) {
    const auto slash = programPath.find_last_of('/');
    if (slash == std::string_view::npos)
        return std::string(programPath);
    return normalised(exeDirOf(programPath) + "/" ORBO_BIN_FROM_PROGRAM "/" +
                      std::string(programPath.substr(slash + 1)));
}

Paths makePaths(std::string exeDir) {
    Paths paths;
    paths.exeDir = std::move(exeDir);
    paths.dataDir = paths.exeDir;
    paths.userDir = paths.exeDir;
    paths.skinsDir = paths.exeDir + "/skins";
    paths.configPath = paths.skinsDir + "/config/config.ini";
    return paths;
}

Paths choosePaths(const PathsSetting& setting) {
    Paths paths = makePaths(exeDirOf(setting.executablePath));
    if (setting.skinsBesideProgram && setting.programFolderWritable)
        return paths;
    // Skins beside the program in a folder that cannot be written stay in use from there; just the
    // user's files move to configHome.
    if (!setting.skinsBesideProgram) {
        paths.dataDir = normalised(paths.exeDir + "/" ORBO_DATA_FROM_BIN);
        paths.skinsDir = paths.dataDir + "/skins";
    }
    paths.userDir = normalised(setting.configHome + "/ORBO_GMouse");
    paths.configPath = paths.userDir + "/config.ini";
    return paths;
}

std::optional<std::string> seedUserFiles(const Paths& paths) {
    if (!paths.installed())
        return std::nullopt;
    const std::pair<std::string, std::string> seeds[] = {
        {paths.shippedConfigPath(), paths.configPath},
        {paths.dataDir + "/Macro_EN.dat", paths.macroFileEn()},
        {paths.dataDir + "/Macro_CN.dat", paths.macroFileCn()},
    };
    // The macros hold whatever was typed while they were recorded: the folder and the files the
    // program makes are the user's alone. What the user already has keeps its mode.
    std::error_code error;
    // create_directories returns true when it made the folder, so an existing one skips the
    // permissions call. The check below covers a failure of either step.
    if (fs::create_directories(paths.userDir, error))
        fs::permissions(paths.userDir, fs::perms::owner_all, fs::perm_options::replace, error);
    if (error)
        return "cannot create " + paths.userDir + ": " + error.message();
    for (const auto& [shipped, user] : seeds) {
        if (fs::exists(user, error))
            continue;
        // The first failure ends the loop. Files copied before it stay, and the next run passes
        // over them and tries the rest.
        fs::copy_file(shipped, user, fs::copy_options::skip_existing, error);
        if (!error)
            fs::permissions(user, fs::perms::owner_read | fs::perms::owner_write,
                            fs::perm_options::replace, error);
        if (error)
            return "cannot copy " + shipped + " to " + user + ": " + error.message();
    }
    return std::nullopt;
}

} // namespace orbo
