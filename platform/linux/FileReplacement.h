#pragma once
// Replacing a settings file as a whole: the new text goes into a temporary file beside the file
// it replaces, then takes its name in one rename, so readers and a crash see the old file or the
// new one. A symbolic link is written through, in its target's folder, as editors do; a file the
// user may not write is never replaced.

#include <optional>
#include <string>

namespace orbo::linux_os {

// The file a write to `path` replaces: `path` itself (also when nothing is there yet), or the
// regular file its symbolic links lead to. Nothing for a dangling link, a link loop, or anything
// but a regular file.
std::optional<std::string> replacementTarget(const std::string& path);

// Whether the existing file `target` may be replaced: it is the user's and the user may write it.
// The superuser may replace anyone's (and keeps its owner), but a file without any write
// permission bit counts as read-only, as the kernel itself treats a file without execute bits.
bool mayReplace(const std::string& target);

// Removes the temporary files that earlier writers of `target` left in its folder (a writer
// killed during a save) and that no running writer holds.
void removeStaleTemporaries(const std::string& target);

// A new file written in full under a temporary name beside its target, waiting to take the
// target's name. Several of them are prepared first and committed last, so that nothing but the
// renames comes between the replacements of files that belong together. One that goes without
// being committed is removed.
class PendingReplacement {
public:
    PendingReplacement(PendingReplacement&& other) noexcept;
    PendingReplacement& operator=(PendingReplacement&&) = delete;
    ~PendingReplacement();

    // Gives the new file the target's name in one rename. False when it could not.
    bool commit();

private:
    friend std::optional<PendingReplacement> prepareReplacement(const std::string& target,
                                                                const std::string& bytes);
    PendingReplacement(int dirFd, int fd, std::string name, std::string target);

    int dirFd_;
    int fd_; // holds the writer's lock until the rename
    std::string name_;
    std::string target_;
};

// Writes `bytes` beside `target` (a result of replacementTarget). The new file keeps the old one's
// permissions; a file that did not exist is made private to the user, since settings files carry
// recorded keystrokes. Nothing when the new file could not be written.
std::optional<PendingReplacement> prepareReplacement(const std::string& target,
                                                     const std::string& bytes);

} // namespace orbo::linux_os
