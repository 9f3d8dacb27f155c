#include "config/IniFileStore.h"

#include "config/IniText.h"
#include "config/Utf16.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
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

// Reads to the end, whatever the size was when looked at, so that a file that grew since is not
// cut short.
bool readWholeFile(const std::string& path, std::uintmax_t sizeHint, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        return false;
    bytes.reserve(static_cast<std::size_t>(sizeHint));
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
    return !in.bad();
}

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
    std::string bytes;
    if (!readWholeFile(path, stamp->size, bytes)) {
        entry.loaded = false;
        return nullptr;
    }
    entry.doc = parseIni(bytes);
    entry.size = stamp->size;
    entry.mtime = stamp->mtime;
    entry.loaded = true;
    return &entry.doc;
}

std::string temporaryName(const fs::path& target) {
    static const std::uint64_t processToken =
        std::random_device{}() * 0x100000000ull ^ std::random_device{}();
    static std::atomic<std::uint64_t> counter{0};
    return "." + target.filename().string() + ".tmp-" + std::to_string(processToken) + "-" +
           std::to_string(counter.fetch_add(1));
}

// Writes bytes to a new file beside the target, then renames it over the target, so that
// readers and a crash see the old file or the new one, never a part of it.
bool replaceFile(const std::string& path, const std::string& bytes) {
    const fs::path target(path);
    const fs::path temporary = target.parent_path() / temporaryName(target);
    // "x": never open a file that is already there under the temporary name.
    std::FILE* out = std::fopen(temporary.c_str(), "wbx");
    if (!out)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    const bool closed = std::fclose(out) == 0;
    std::error_code ec;
    if (written && closed) {
        const fs::file_status old = fs::status(target, ec);
        if (!ec)
            fs::permissions(temporary, old.permissions(), ec);
        ec.clear();
        fs::rename(temporary, target, ec);
        if (!ec)
            return true;
    }
    fs::remove(temporary, ec);
    return false;
}

void applyWrites(const std::string& path, std::span<const IniWrite> writes) {
    FileEntry& entry = entryFor(path);
    const std::lock_guard lock(entry.mutex);
    IniDocument doc;
    if (currentDocument(entry, path)) {
        doc = std::move(entry.doc);
    } else {
        std::error_code ec;
        // Something is there that cannot be read as a file: leave it alone.
        if (fs::symlink_status(path, ec).type() != fs::file_type::not_found)
            return;
    }
    entry.loaded = false;
    bool changed = false;
    for (const IniWrite& w : writes)
        changed = setIniValue(doc, w.section, w.key, w.value) || changed;
    if (!changed || !replaceFile(path, serializeIni(doc)))
        return;
    if (const auto stamp = stampOf(path)) {
        entry.doc = std::move(doc);
        entry.size = stamp->size;
        entry.mtime = stamp->mtime;
        entry.loaded = true;
    }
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

void IniFileStore::writeValue(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view value) {
    const IniWrite write{std::string(section), std::string(key), std::string(value)};
    applyWrites(path, std::span(&write, 1));
}

void IniFileStore::writeValues(const std::string& path, std::span<const IniWrite> writes) {
    applyWrites(path, writes);
}

bool IniFileStore::fileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

} // namespace orbo
