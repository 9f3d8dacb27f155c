#include "platform/linux/LayoutFileStore.h"

#include "base/Utf16.h"
#include "platform/linux/FileFailures.h"
#include "platform/linux/RegularFile.h"

#include <filesystem>

namespace orbo {
namespace {

// As for the program's other INI files: far beyond any layout file.
constexpr std::size_t kLargestFile = 4u << 20;

} // namespace

const std::optional<IniDocument>& LayoutFileStore::document(const std::string& path) {
    auto found = documents_.find(path);
    if (found == documents_.end()) {
        LayoutFile file;
        if (const auto bytes = linux_os::readRegularFile(path, kLargestFile))
            file.doc = parseIni(*bytes);
        else
            file.failure = linux_os::whyUnreadable(path, kLargestFile);
        found = documents_.emplace(path, std::move(file)).first;
    }
    lastFailure_ = found->second.failure;
    return found->second.doc;
}

std::string LayoutFileStore::readValue(const std::string& path, std::string_view section,
                                       std::string_view key, std::size_t n) {
    if (n == 0)
        return {};
    const auto& doc = document(path);
    if (!doc)
        return {};
    const auto value = findIniValue(*doc, section, key);
    return value ? std::string(cutToUtf16Units(*value, n - 1)) : std::string();
}

bool LayoutFileStore::writeValue(const std::string&, std::string_view, std::string_view,
                                 std::string_view) {
    return false;
}

bool LayoutFileStore::writeValues(const std::string&, std::span<const IniWrite>) {
    return false;
}

bool LayoutFileStore::fileExists(const std::string& path) {
    documents_.erase(path);
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool LayoutFileStore::fileReadable(const std::string& path) {
    return document(path).has_value();
}

} // namespace orbo
