#pragma once
// The command users run starts the program from its place beside the command's folder, so a copy
// of the runnable tree takes the program along to the same place.

#include <filesystem>
#include <system_error>

namespace orbo::test {

// Copies the program that the command in `fromBin` starts to its place beside `toBin`, which is
// to be named as `fromBin` is: the program finds the command's folder by that name.
inline void copyProgramBeside(const std::filesystem::path& fromBin,
                              const std::filesystem::path& toBin, std::error_code& error) {
    const auto place = std::filesystem::path(ORBO_PROGRAM_FROM_BIN) / "ORBO_GMouse";
    std::filesystem::create_directories((toBin / place).parent_path(), error);
    if (!error)
        std::filesystem::copy_file(fromBin / place, toBin / place, error);
}

} // namespace orbo::test
