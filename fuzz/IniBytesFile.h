#pragma once
// The fuzzer's bytes as an INI file read from memory: every path names the same parsed text, so
// a target that reads several files sees the input in each. Writes are dropped.

#include "config/IniText.h"
#include "config/Utf16.h"
#include "platform/ProfileFiles.h"

#include <string>
#include <string_view>

namespace orbo::fuzz {

class IniBytesFile : public ProfileFiles {
public:
    explicit IniBytesFile(std::string_view bytes) : doc_(parseIni(bytes)) {}

    std::string readValue(const std::string&, std::string_view section, std::string_view key,
                          std::size_t n) override {
        const auto value = findIniValue(doc_, section, key);
        if (!value || n == 0)
            return {};
        return std::string(cutToUtf16Units(*value, n - 1));
    }
    bool writeValue(const std::string&, std::string_view, std::string_view,
                    std::string_view) override {
        return true;
    }
    bool writeValues(const std::string&, std::span<const IniWrite>) override { return true; }
    bool fileExists(const std::string&) override { return true; }

private:
    IniDocument doc_;
};

} // namespace orbo::fuzz
