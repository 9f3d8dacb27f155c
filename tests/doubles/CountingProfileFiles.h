#pragma once
// A ProfileFiles that passes every call on to another one and counts, per file, how many times a
// write replaced it (one per writeValue, one per writeValues batch).

#include "platform/ProfileFiles.h"

#include <map>
#include <mutex>

namespace orbo::sim {

class CountingProfileFiles : public ProfileFiles {
public:
    explicit CountingProfileFiles(ProfileFiles& inner) : inner_(inner) {}

    std::string readValue(const std::string& path, std::string_view section, std::string_view key,
                          std::size_t n) override;
    bool writeValue(const std::string& path, std::string_view section, std::string_view key,
                    std::string_view value) override;
    bool writeValues(const std::string& path, std::span<const IniWrite> writes) override;
    bool writeFiles(std::span<const FileWrites> files) override;
    bool fileExists(const std::string& path) override;
    bool fileReadable(const std::string& path) override;
    FileFailure lastFailure() override { return inner_.lastFailure(); }

    int replacements(const std::string& path) const;
    void reset();

private:
    void count(const std::string& path);

    ProfileFiles& inner_;
    mutable std::mutex mutex_;
    std::map<std::string, int> replacements_;
};

} // namespace orbo::sim
