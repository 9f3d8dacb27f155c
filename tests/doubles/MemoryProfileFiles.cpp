/*
 * Answers INI reads and writes from nested maps of path, section and key, with no disk behind
 * them. Each public method takes the mutex for its whole run, so a batch appears to other threads
 * at once. Writes made through the interface are also logged by size, while setFile puts contents
 * in place without a log entry.
 */
#include "tests/doubles/MemoryProfileFiles.h"

#include "base/Utf16.h"

namespace orbo::sim {

std::string MemoryProfileFiles::readValue(const std::string& path, std::string_view section,
                                          std::string_view key, std::size_t n) {
    std::lock_guard lock(mutex_);
    // Without this return, n - 1 below would wrap round to the largest size and cut nothing.
    if (n == 0)
        return {};
    const auto file = files_.find(path);
    if (file == files_.end())
        return {};
    const auto found = file->second.find(section);
    if (found == file->second.end())
        return {};
    const auto value = found->second.find(key);
    // One of the n places is held back, so n = 5 asks for a cut at 4 UTF-16 units.
    return value == found->second.end() ? std::string()
                                        : std::string(cutToUtf16Units(value->second, n - 1));
}

// The caller must already hold mutex_, which is not recursive: locking here again would be an
// error. Missing files, sections and keys are created on the way.
void MemoryProfileFiles::writeLocked(const std::string& path, std::string_view section,
                                     std::string_view key, std::string_view value) {
    files_[path][std::string(section)][std::string(key)] = std::string(value);
}

bool MemoryProfileFiles::writeValue(const std::string& path, std::string_view section,
                                    std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    writeLocked(path, section, key, value);
    writeBatches_.push_back(1);
    return true;
}

bool MemoryProfileFiles::writeValues(const std::string& path, std::span<const IniWrite> writes) {
    std::lock_guard lock(mutex_);
    for (const IniWrite& w : writes)
        writeLocked(path, w.section, w.key, w.value);
    // An empty batch is logged as 0 and creates no file.
    writeBatches_.push_back(writes.size());
    return true;
}

bool MemoryProfileFiles::fileExists(const std::string& path) {
    std::lock_guard lock(mutex_);
    return files_.contains(path);
}

std::vector<std::size_t> MemoryProfileFiles::writeBatches() const {
    std::lock_guard lock(mutex_);
    return writeBatches_;
}

MemoryProfileFiles::File MemoryProfileFiles::file(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto found = files_.find(path);
    return found == files_.end() ? File() : found->second;
}

void MemoryProfileFiles::setFile(const std::string& path, File contents) {
    std::lock_guard lock(mutex_);
    files_[path] = std::move(contents);
}

} // namespace orbo::sim
