#pragma once
// INI files as the program reads and writes them: key by key, keeping every other line.
// Text is UTF-8 in memory; files may be UTF-8 (with or without BOM) or UTF-16LE with BOM.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace orbo {

struct IniWrite {
    std::string section;
    std::string key;
    std::string value;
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

    virtual bool fileExists(const std::string& path) = 0;

    // Whether the file is there and can be read, for callers that must tell a missing or
    // unreadable file from an empty one.
    virtual bool fileReadable(const std::string& path) { return fileExists(path); }
};

} // namespace orbo
