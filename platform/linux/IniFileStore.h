#pragma once
// The program's INI files on disk. Writes replace the whole file at once (see FileReplacement),
// so a crash leaves either the old or the new file. All stores of the process share one lock and
// one parsed copy per file, so that threads and stores never interleave their writes, and a
// profile load's many reads parse the file once. Only regular files are read, so a FIFO or a
// device in a file's place reads as a missing file instead of hanging the program; a file too big
// to be a settings file reads as unreadable, and is not looked at again until it changes; nor is
// such a file ever written.

#include "platform/ProfileFiles.h"

namespace orbo {

class IniFileStore final : public ProfileFiles {
public:
    std::string readValue(const std::string& path, std::string_view section, std::string_view key,
                          std::size_t n) override;
    bool writeValue(const std::string& path, std::string_view section, std::string_view key,
                    std::string_view value) override;
    bool writeValues(const std::string& path, std::span<const IniWrite> writes) override;
    bool writeFiles(std::span<const FileWrites> files) override;
    bool fileExists(const std::string& path) override;
    bool fileReadable(const std::string& path) override;
    FileFailure lastFailure() override;
};

} // namespace orbo
