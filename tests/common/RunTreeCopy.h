#pragma once
// A runnable tree of its own in a fresh temporary folder, removed again by the destructor: the
// shipped files and the command beside them in bin/, the program the command starts in its place
// beside bin/. The program writes its configuration beside the command, so each test that starts
// it needs its own, and none may start from files a user's run changed.

#include "tests/common/ProgramCopy.h"
#include "tests/common/TempFolder.h"

#include <filesystem>
#include <system_error>

namespace orbo::test {

class RunTreeCopy {
public:
    RunTreeCopy() {
        namespace fs = std::filesystem;
        fs::copy(ORBO_SHIPPED_DIR, dir_, fs::copy_options::recursive);
        // In a build without the program, for the tests that skip.
        std::error_code noProgram;
        fs::copy_file(fs::path(ORBO_RUN_DIR) / "ORBO_GMouse", program(), noProgram);
        copyProgramBeside(ORBO_RUN_DIR, dir_, noProgram);
        fs::create_directory(runtimeDir());
        fs::permissions(runtimeDir(), fs::perms::owner_all);
    }
    // The runnable tree: the command and the shipped files.
    const std::filesystem::path& dir() const { return dir_; }
    // The command users run.
    std::filesystem::path program() const { return dir_ / "ORBO_GMouse"; }
    // A folder only this user may enter, for the single-instance lock and socket.
    std::filesystem::path runtimeDir() const { return dir_ / "runtime"; }

private:
    TempFolder folder_{"orbo-run"};
    const std::filesystem::path dir_ = folder_.path() / "bin";
};

} // namespace orbo::test
