/*
 * Implements ProfileFiles on nested maps: path, section, key, value. Reads and writes share these
 * maps, so a written value is seen by the next read. A missing file, section or key reads as an
 * empty string, just like a stored empty value.
 */
#pragma once
// Layout files held in memory, read as the INI engine reads them: values cut to n - 1 characters.

#include "platform/ProfileFiles.h"

#include <map>
#include <string>

namespace orbo::test {

class MemoryProfileFiles : public ProfileFiles {
public:
    using Sections = std::map<std::string, std::map<std::string, std::string>, std::less<>>;

    void put(const std::string& path, const std::string& section, const std::string& key,
             const std::string& value) {
        // Creates the file and the section when they are new, so fileExists is true from the first
        // value on.
        files_[path][section][key] = value;
    }
    void remove(const std::string& path) { files_.erase(path); }

    std::string readValue(const std::string& path, std::string_view section, std::string_view key,
                          std::size_t n) override {
        const auto file = files_.find(path);
        // n == 0 must be caught here: n - 1 would wrap to the largest size and return the whole
        // value.
        if (file == files_.end() || n == 0)
            return {};
        const auto s = file->second.find(section);
        if (s == file->second.end())
            return {};
        const auto k = s->second.find(std::string(key));
        // With n = 4, "12345" reads as "123".
        return k == s->second.end() ? std::string() : k->second.substr(0, n - 1);
    }
    void writeValue(const std::string& path, std::string_view section, std::string_view key,
                    std::string_view value) override {
        put(path, std::string(section), std::string(key), std::string(value));
    }
    void writeValues(const std::string& path, std::span<const IniWrite> writes) override {
        for (const IniWrite& w : writes)
            put(path, w.section, w.key, w.value);
    }
    bool fileExists(const std::string& path) override { return files_.contains(path); }

private:
    std::map<std::string, Sections> files_;
};

} // namespace orbo::test
