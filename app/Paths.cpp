#include "app/Paths.h"

#include <utility>

namespace orbo {

std::string exeDirOf(std::string_view executablePath) {
    const auto slash = executablePath.find_last_of('/');
    if (slash == std::string_view::npos)
        return {};
    return std::string(executablePath.substr(0, slash));
}

Paths makePaths(std::string exeDir) {
    Paths paths;
    paths.exeDir = std::move(exeDir);
    paths.skinsDir = paths.exeDir + "/skins";
    paths.configPath = paths.skinsDir + "/config/config.ini";
    return paths;
}

} // namespace orbo
