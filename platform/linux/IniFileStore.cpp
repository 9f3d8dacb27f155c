#include "platform/linux/IniFileStore.h"

#include "base/Utf16.h"
#include "config/IniText.h"
#include "platform/linux/FileFailures.h"
#include "platform/linux/FileReplacement.h"
#include "platform/linux/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orbo {
namespace fs = std::filesystem;

using linux_os::failureOf;

namespace {

// What the process last saw of one file. The parsed copy is trusted while the file stays the one
// it was read or written as: the same file (device and inode, so that a file replaced by rename
// is noticed), the same size, and the same modification and change times to the nanosecond. An
// edit that keeps the size and puts the modification time back still moves the change time.
struct Stamp {
    dev_t device;
    ino_t inode;
    off_t size;
    std::int64_t mtimeSeconds;
    long mtimeNanoseconds;
    std::int64_t ctimeSeconds;
    long ctimeNanoseconds;

    friend bool operator==(const Stamp&, const Stamp&) = default;
};

thread_local FileFailure threadFailure = FileFailure::None;

// Records why the calling thread's operation failed, for lastFailure().
template <class T> T failed(FileFailure why, T result) {
    threadFailure = why;
    return result;
}

struct FileEntry {
    std::mutex mutex;
    bool loaded = false;
    Stamp stamp{};
    IniDocument doc;
    // The file as it was when it was refused for its size, so that it is not looked at again
    // until it changes.
    std::optional<Stamp> refused;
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

// Nothing when no regular file is there; `why` then says what is (None for nothing at all).
std::optional<Stamp> stampOf(const std::string& path, FileFailure* why = nullptr) {
    struct stat info {};
    FileFailure failure = FileFailure::None;
    if (::stat(path.c_str(), &info) != 0)
        failure = errno == ENOENT ? FileFailure::None : failureOf(errno);
    else if (!S_ISREG(info.st_mode))
        failure = FileFailure::NotRegularFile;
    else
        return Stamp{info.st_dev,         info.st_ino,          info.st_size,
                     info.st_mtim.tv_sec, info.st_mtim.tv_nsec, info.st_ctim.tv_sec,
                     info.st_ctim.tv_nsec};
    if (why != nullptr)
        *why = failure;
    return std::nullopt;
}

// Several times the largest settings file the program writes (seven profile sections with twelve
// macros each, in UTF-16: about half a MiB); a bigger file is not one of ours. Nor does the
// program write one, so that every file it writes is one it reads back.
constexpr std::size_t kLargestFile = 4u << 20;

// The file's parsed text, read again only when it changed; null when it is no readable regular
// file or too big to be one of ours. Called with the entry's lock held.
const IniDocument* currentDocument(FileEntry& entry, const std::string& path) {
    // The stamp is taken before the read: a change in between shows as a new stamp next time.
    FileFailure why = FileFailure::None;
    const auto stamp = stampOf(path, &why);
    if (!stamp) {
        entry.loaded = false;
        return failed(why, nullptr);
    }
    if (entry.loaded && entry.stamp == *stamp)
        return &entry.doc;
    entry.loaded = false;
    if (entry.refused == stamp)
        return failed(FileFailure::TooLarge, nullptr);
    if (static_cast<std::uintmax_t>(stamp->size) > kLargestFile) {
        entry.refused = stamp;
        return failed(FileFailure::TooLarge, nullptr);
    }
    errno = 0;
    const auto bytes = linux_os::readRegularFile(path, kLargestFile);
    if (!bytes) // without an error, the file grew past the limit while it was read
        return failed(errno == 0 ? FileFailure::TooLarge : failureOf(errno), nullptr);
    entry.doc = parseIni(*bytes);
    entry.stamp = *stamp;
    entry.loaded = true;
    return &entry.doc;
}

// One file of a write: its entry, locked, and the text it is to have.
struct PlannedFile {
    FileEntry* entry;
    std::string target;
    IniDocument doc;
    bool changes = false;
};

// The new text of the file, or nothing when it may not be written. Called with the entry's lock
// held.
std::optional<PlannedFile> plan(FileEntry& entry, const std::string& target,
                                std::span<const IniWrite> writes) {
    PlannedFile file{&entry, target, {}};
    if (currentDocument(entry, target)) {
        // Taken over, and given back by remember() once written; read again otherwise.
        file.doc = std::move(entry.doc);
        entry.loaded = false;
    } else {
        std::error_code ec;
        // Something is there that cannot be read as a file: leave it alone (currentDocument
        // said why).
        if (fs::symlink_status(target, ec).type() != fs::file_type::not_found)
            return std::nullopt;
    }
    // Values the file holds already need no replacement, so they succeed even where the file
    // could not be replaced.
    const bool holdsAll = std::all_of(writes.begin(), writes.end(), [&](const IniWrite& w) {
        const auto value = findIniValue(file.doc, w.section, w.key);
        return value && *value == w.value;
    });
    if (holdsAll)
        return file;
    for (const IniWrite& w : writes)
        file.changes = setIniValue(file.doc, w.section, w.key, w.value) || file.changes;
    errno = 0;
    if (file.changes && fs::exists(target) && !linux_os::mayReplace(target))
        return failed(errno == EROFS ? FileFailure::ReadOnlyFileSystem
                                     : FileFailure::PermissionDenied,
                      std::optional<PlannedFile>());
    return file;
}

void remember(PlannedFile& file) {
    FileEntry& entry = *file.entry;
    if (const auto stamp = stampOf(file.target)) {
        entry.doc = std::move(file.doc);
        entry.stamp = *stamp;
        entry.loaded = true;
    }
}

bool applyWrites(std::span<const FileWrites> files) {
    // Through a link, the file written is its target, and the target's own entry guards it.
    std::vector<std::string> targets;
    for (const FileWrites& file : files) {
        errno = 0;
        auto target = linux_os::replacementTarget(file.path);
        if (!target) // a dangling link leaves ENOENT, something else in the file's place nothing
            return failed(errno == 0 || errno == ENOENT ? FileFailure::NotRegularFile
                                                        : failureOf(errno),
                          false);
        targets.push_back(std::move(*target));
    }
    // Locked in one order by every writer of several files; replaced in the order given.
    std::vector<std::size_t> lockOrder(files.size());
    for (std::size_t i = 0; i < lockOrder.size(); ++i)
        lockOrder[i] = i;
    std::sort(lockOrder.begin(), lockOrder.end(),
              [&](std::size_t a, std::size_t b) { return targets[a] < targets[b]; });
    std::vector<std::unique_lock<std::mutex>> locks;
    std::vector<std::optional<PlannedFile>> planned(files.size());
    for (std::size_t k = 0; k < lockOrder.size(); ++k) {
        const std::size_t i = lockOrder[k];
        if (k > 0 && targets[i] == targets[lockOrder[k - 1]])
            return failed(FileFailure::Other, false); // one file twice: not a pair
        FileEntry& entry = entryFor(targets[i]);
        locks.emplace_back(entry.mutex);
        planned[i] = plan(entry, targets[i], files[i].writes);
        if (!planned[i])
            return false;
    }
    // Every new file is written in full before the first takes its name.
    std::vector<linux_os::PendingReplacement> pending;
    for (const auto& file : planned) {
        if (!file->changes)
            continue;
        const std::string bytes = serializeIni(file->doc);
        if (bytes.size() > kLargestFile)
            return failed(FileFailure::TooLarge, false);
        linux_os::removeStaleTemporaries(file->target);
        errno = 0;
        auto replacement = linux_os::prepareReplacement(file->target, bytes);
        if (!replacement)
            return failed(failureOf(errno), false);
        pending.push_back(std::move(*replacement));
    }
    // A file that could not take its name stops the rest: they would no longer belong with it.
    auto next = pending.begin();
    for (auto& file : planned) {
        errno = 0;
        if (file->changes && !(next++)->commit())
            return failed(failureOf(errno), false);
        remember(*file);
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
    const FileWrites file{path, {{std::string(section), std::string(key), std::string(value)}}};
    return applyWrites(std::span(&file, 1));
}

bool IniFileStore::writeValues(const std::string& path, std::span<const IniWrite> writes) {
    const FileWrites file{path, {writes.begin(), writes.end()}};
    return applyWrites(std::span(&file, 1));
}

bool IniFileStore::writeFiles(std::span<const FileWrites> files) {
    return applyWrites(files);
}

bool IniFileStore::fileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

FileFailure IniFileStore::lastFailure() {
    return threadFailure;
}

bool IniFileStore::fileReadable(const std::string& path) {
    FileEntry& entry = entryFor(path);
    const std::lock_guard lock(entry.mutex);
    return currentDocument(entry, path) != nullptr;
}

} // namespace orbo
