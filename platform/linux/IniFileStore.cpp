#include "platform/linux/IniFileStore.h"

#include "config/IniText.h"
#include "config/Utf16.h"
#include "platform/linux/FileReplacement.h"
#include "platform/linux/RegularFile.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace orbo {
namespace fs = std::filesystem;

namespace {

// What the process last saw of one file. The parsed copy is trusted while the file's size and
// modification time stay those it was read or written with, so that a change by another
// program is noticed.
struct FileEntry {
    std::mutex mutex;
    bool loaded = false;
    std::uintmax_t size = 0;
    fs::file_time_type mtime;
    IniDocument doc;
};

FileEntry& entryFor(const std::string& path) {
    static std::mutex registryMutex;
    static std::unordered_map<std::string, std::unique_ptr<FileEntry>> entries;
    std::error_code ec;
    fs::path key = fs::absolute(path, ec);
    if (ec)
        key = path;
    const std::lock_guard lock(registryMutex);
    auto& entry = entries[key.lexically_normal().string()];
    if (!entry)
        entry = std::make_unique<FileEntry>();
    return *entry;
}

struct Stamp {
    std::uintmax_t size;
    fs::file_time_type mtime;
};

std::optional<Stamp> stampOf(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return std::nullopt;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec)
        return std::nullopt;
    const fs::file_time_type mtime = fs::last_write_time(path, ec);
    if (ec)
        return std::nullopt;
    return Stamp{size, mtime};
}

// Far more than any settings file the program writes; a bigger file is not one of ours.
constexpr std::size_t kLargestFile = 64u << 20;

// The file's parsed text, read again only when it changed; null when it is no readable regular
// file. Called with the entry's lock held.
const IniDocument* currentDocument(FileEntry& entry, const std::string& path) {
    // The stamp is taken before the read: a change in between shows as a new stamp next time.
    const auto stamp = stampOf(path);
    if (!stamp) {
        entry.loaded = false;
        return nullptr;
    }
    if (entry.loaded && entry.size == stamp->size && entry.mtime == stamp->mtime)
        return &entry.doc;
    const auto bytes = linux_os::readRegularFile(path, kLargestFile);
    if (!bytes) {
        entry.loaded = false;
        return nullptr;
    }
    entry.doc = parseIni(*bytes);
    entry.size = stamp->size;
    entry.mtime = stamp->mtime;
    entry.loaded = true;
    return &entry.doc;
}

bool applyWrites(const std::string& path, std::span<const IniWrite> writes) {
    // Through a link, the file written is its target, and the target's own entry guards it.
    const auto target = linux_os::replacementTarget(path);
    if (!target)
        return false;
    FileEntry& entry = entryFor(*target);
    const std::lock_guard lock(entry.mutex);
    IniDocument doc;
    if (currentDocument(entry, *target)) {
        doc = std::move(entry.doc);
    } else {
        std::error_code ec;
        // Something is there that cannot be read as a file: leave it alone.
        if (fs::symlink_status(*target, ec).type() != fs::file_type::not_found)
            return false;
    }
    // Values the file holds already need no replacement, so they succeed even where the file
    // could not be replaced.
    const bool holdsAll = std::all_of(writes.begin(), writes.end(), [&](const IniWrite& w) {
        const auto value = findIniValue(doc, w.section, w.key);
        return value && *value == w.value;
    });
    if (holdsAll) {
        entry.doc = std::move(doc);
        return true;
    }
    entry.loaded = false;
    bool changed = false;
    for (const IniWrite& w : writes)
        changed = setIniValue(doc, w.section, w.key, w.value) || changed;
    if (!changed)
        return true;
    if (fs::exists(*target) && !linux_os::mayReplace(*target))
        return false;
    linux_os::removeStaleTemporaries(*target);
    if (!linux_os::replaceFile(*target, serializeIni(doc)))
        return false;
    if (const auto stamp = stampOf(*target)) {
        entry.doc = std::move(doc);
        entry.size = stamp->size;
        entry.mtime = stamp->mtime;
        entry.loaded = true;
    }
    return true;
}

} // namespace

std::string IniFileStore::readValue(const std::string& path, std::string_view section,
                                    std::string_view key, std::size_t n) {
    if (n == 0)
        return {};
    FileEntry& entry = entryFor(path);
    const std::lock_guard lock(entry.mutex);
    const IniDocument* doc = currentDocument(entry, path);
    if (!doc)
        return {};
    const auto value = findIniValue(*doc, section, key);
    return value ? std::string(cutToUtf16Units(*value, n - 1)) : std::string();
}

bool IniFileStore::writeValue(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view value) {
    const IniWrite write{std::string(section), std::string(key), std::string(value)};
    return applyWrites(path, std::span(&write, 1));
}

bool IniFileStore::writeValues(const std::string& path, std::span<const IniWrite> writes) {
    return applyWrites(path, writes);
}

bool IniFileStore::fileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool IniFileStore::fileReadable(const std::string& path) {
    return linux_os::regularFileReadable(path);
}

} // namespace orbo
