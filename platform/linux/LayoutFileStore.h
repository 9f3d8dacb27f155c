#pragma once
// The skin's layout files, which a load of the skin reads key by key, several hundred keys each:
// each file is read and parsed once per load and its keys found in memory, as the private-profile
// functions find them. A load asks whether each file exists before it reads the file's keys, and
// that question starts a fresh read, so the next load sees a file changed in between. Only
// regular files are read, and a file too big to be a layout file reads as empty, as the program's
// other INI files do. Layout files are never written. Used from one thread.

#include "config/IniText.h"
#include "platform/ProfileFiles.h"

#include <map>
#include <optional>

namespace orbo {

class LayoutFileStore final : public ProfileFiles {
public:
    std::string readValue(const std::string& path, std::string_view section, std::string_view key,
                          std::size_t n) override;
    bool writeValue(const std::string& path, std::string_view section, std::string_view key,
                    std::string_view value) override;
    bool writeValues(const std::string& path, std::span<const IniWrite> writes) override;
    bool fileExists(const std::string& path) override;
    bool fileReadable(const std::string& path) override;
    FileFailure lastFailure() override { return lastFailure_; }

private:
    // The parsed file; nothing when it could not be read.
    const std::optional<IniDocument>& document(const std::string& path);

    struct LayoutFile {
        std::optional<IniDocument> doc;
        FileFailure failure = FileFailure::None; // why there is no doc
    };
    std::map<std::string, LayoutFile, std::less<>> documents_;
    FileFailure lastFailure_ = FileFailure::None;
};

} // namespace orbo
