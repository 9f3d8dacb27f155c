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

// Whether the existing file `target` may be replaced: the user may write it. For the superuser,
// whom the kernel lets write anything, a file without any write permission bit counts as
// read-only, as the kernel itself treats a file without execute bits.
bool mayReplace(const std::string& target);

// Removes the temporary files that earlier writers of `target` left in its folder (a writer
// killed during a save) and that no running writer holds.
void removeStaleTemporaries(const std::string& target);

// Writes `bytes` to `target` (a result of replacementTarget) by a temporary file and a rename.
// The new file keeps the old one's permissions. False when the file was not replaced.
bool replaceFile(const std::string& target, const std::string& bytes);

} // namespace orbo::linux_os
