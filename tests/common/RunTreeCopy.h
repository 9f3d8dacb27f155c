#pragma once
// A copy of the runnable tree in a fresh temporary folder, removed again by the destructor: the
// program writes its configuration beside itself, so each test that starts it needs its own.

#include "tests/common/TempFolder.h"

#include <filesystem>

namespace orbo::test {

class RunTreeCopy {
public:
    RunTreeCopy() {
        std::filesystem::copy(ORBO_RUN_DIR, dir_, std::filesystem::copy_options::recursive);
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
