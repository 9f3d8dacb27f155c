/*
 * Sits between a caller and another ProfileFiles: reads and queries go straight through, while
 * writes first add to a count kept per path. The mutex guards the counts alone and is released
 * before the inner call.
 */
#include "tests/doubles/CountingProfileFiles.h"

namespace orbo::sim {

std::string CountingProfileFiles::readValue(const std::string& path, std::string_view section,
                                            std::string_view key, std::size_t n) {
    return inner_.readValue(path, section, key, n);
}

bool CountingProfileFiles::writeValue(const std::string& path, std::string_view section,
                                      std::string_view key, std::string_view value) {
    // Counted before the write is passed on, so a write that returns false counts as well.
    count(path);
    return inner_.writeValue(path, section, key, value);
}

bool CountingProfileFiles::writeValues(const std::string& path, std::span<const IniWrite> writes) {
    count(path);
    return inner_.writeValues(path, writes);
}

// Each entry adds one to its own path: entries for a, b and a leave a at 2 and b at 1.
bool CountingProfileFiles::writeFiles(std::span<const FileWrites> files) {
    for (const FileWrites& file : files)
        count(file.path);
    return inner_.writeFiles(files);
}

bool CountingProfileFiles::fileExists(const std::string& path) {
    return inner_.fileExists(path);
}

bool CountingProfileFiles::fileReadable(const std::string& path) {
    return inner_.fileReadable(path);
}

int CountingProfileFiles::replacements(const std::string& path) const {
    std::lock_guard lock(mutex_);
    // Looked up with find, since operator[] would add an entry and cannot be used in a const
    // method.
    const auto found = replacements_.find(path);
    return found == replacements_.end() ? 0 : found->second;
}

void CountingProfileFiles::reset() {
    std::lock_guard lock(mutex_);
    replacements_.clear();
}

void CountingProfileFiles::count(const std::string& path) {
    std::lock_guard lock(mutex_);
    ++replacements_[path];
}

} // namespace orbo::sim
