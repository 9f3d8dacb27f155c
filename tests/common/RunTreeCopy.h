#pragma once
// A runnable tree of its own in a fresh temporary folder, removed again by the destructor: the
// shipped files and the program beside them. The program writes its configuration beside itself,
// so each test that starts it needs its own, and none may start from files a user's run changed.

#include "tests/common/TempFolder.h"

#include <filesystem>
#include <system_error>

namespace orbo::test {

class RunTreeCopy {
public:
    RunTreeCopy() {
        std::filesystem::copy(ORBO_SHIPPED_DIR, dir_, std::filesystem::copy_options::recursive);
        std::error_code noProgram; // in a build without the program, for the tests that skip
        std::filesystem::copy_file(std::filesystem::path(ORBO_RUN_DIR) / "ORBO_GMouse", program(),
                                   noProgram);
        std::filesystem::create_directory(runtimeDir());
        std::filesystem::permissions(runtimeDir(), std::filesystem::perms::owner_all);
    }
    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path program() const { return dir_ / "ORBO_GMouse"; }
    // A folder only this user may enter, for the single-instance lock and socket.
    std::filesystem::path runtimeDir() const { return dir_ / "runtime"; }

private:
    TempFolder folder_{"orbo-run"};
    const std::filesystem::path& dir_ = folder_.path();
};

} // namespace orbo::test
