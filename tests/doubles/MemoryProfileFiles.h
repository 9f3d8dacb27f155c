#pragma once
// INI files kept in memory for tests and fuzz targets: each path maps to its sections and keys,
// and every batch of writes is logged so a test can see how a file was written.

#include "platform/ProfileFiles.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace orbo::sim {

class MemoryProfileFiles : public ProfileFiles {
public:
    using Section = std::map<std::string, std::string, std::less<>>;
    using File = std::map<std::string, Section, std::less<>>;

    std::string readValue(const std::string& path, std::string_view section, std::string_view key,
                          std::size_t n) override;
    bool writeValue(const std::string& path, std::string_view section, std::string_view key,
                    std::string_view value) override;
    bool writeValues(const std::string& path, std::span<const IniWrite> writes) override;
    bool fileExists(const std::string& path) override;

    // One entry per writeValue or writeValues call: the number of keys it wrote.
    std::vector<std::size_t> writeBatches() const;
    File file(const std::string& path) const;
    void setFile(const std::string& path, File contents);

private:
    void writeLocked(const std::string& path, std::string_view section, std::string_view key,
                     std::string_view value);

    mutable std::mutex mutex_;
    std::map<std::string, File, std::less<>> files_;
    std::vector<std::size_t> writeBatches_;
};

} // namespace orbo::sim
