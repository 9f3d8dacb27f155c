#pragma once
// The program's INI files on disk. Writes replace the whole file at once (a temporary file in the
// same folder, then a rename), so a crash leaves either the old or the new file. All stores of
// the process share one lock and one parsed copy per file, so that threads and stores never
// interleave their writes, and a profile load's many reads parse the file once.

#include "platform/ProfileFiles.h"

namespace orbo {

class IniFileStore final : public ProfileFiles {
public:
    std::string readValue(const std::string& path, std::string_view section, std::string_view key,
                          std::size_t n) override;
    void writeValue(const std::string& path, std::string_view section, std::string_view key,
                    std::string_view value) override;
    void writeValues(const std::string& path, std::span<const IniWrite> writes) override;
    bool fileExists(const std::string& path) override;
};

} // namespace orbo
