#pragma once
// INI files as the program reads and writes them: key by key, keeping every other line.
// Text is UTF-8 in memory; files may be UTF-8 (with or without BOM) or UTF-16LE with BOM.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orbo {

struct IniWrite {
    std::string section;
    std::string key;
    std::string value;
};

// Why a file was not written, or was there but not read.
enum class FileFailure {
    None,               // nothing failed, or the store cannot tell why
    PermissionDenied,   // the file or its folder may not be written or read
    NoSpace,            // the disk or the user's quota is full
    ReadOnlyFileSystem, // the file lies on a file system mounted read-only
    NotRegularFile,     // a folder, a FIFO, a device or a dangling link stands in its place
    TooLarge,           // over the size of any file the program reads
    Other,              // any other error of the system
};

// The writes of one file in a write of several.
struct FileWrites {
    std::string path;
    std::vector<IniWrite> writes;
};

class ProfileFiles {
public:
    virtual ~ProfileFiles() = default;

    // The key's value cut to at most n - 1 characters (UTF-16 code units, as the callers' buffer
    // sizes count them); empty when the file, the section or the key is missing, or n is 0.
    virtual std::string readValue(const std::string& path, std::string_view section,
                                  std::string_view key, std::size_t n) = 0;

    // Replaces the key's value or adds the key, creating the section and the file when missing.
    // Every other byte of the file stays. False when the file could not be written (it then
    // stays as it was); the callers mostly go on, and the program tells the user once.
    virtual bool writeValue(const std::string& path, std::string_view section, std::string_view key,
                            std::string_view value) = 0;

    // Several keys in one replacement of the file, applied in order as writeValue would.
    virtual bool writeValues(const std::string& path, std::span<const IniWrite> writes) = 0;

    // Files that belong together, each in one replacement: every new file is written in full
    // before the first takes its name, so a crash leaves at most the renames half done. False
    // when any was not written. Stores without replacements write them one after the other.
    virtual bool writeFiles(std::span<const FileWrites> files) {
        bool written = true;
        for (const FileWrites& file : files)
            written = writeValues(file.path, file.writes) && written;
        return written;
    }

    virtual bool fileExists(const std::string& path) = 0;

    // Whether the file is there and can be read, for callers that must tell a missing or
    // unreadable file from an empty one.
    virtual bool fileReadable(const std::string& path) { return fileExists(path); }

    // Why the calling thread's last write that returned false, or its last look at a file that is
    // there but could not be read, failed; None when the store cannot tell.
    virtual FileFailure lastFailure() { return FileFailure::None; }
};

} // namespace orbo
