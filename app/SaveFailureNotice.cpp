#include "app/SaveFailureNotice.h"

#include "app/AppState.h"
#include "app/AppTexts.h"
#include "app/FileFailureText.h"
#include "platform/Dialogs.h"
#include "platform/WindowHost.h"

namespace orbo {

std::string SaveFailureNotice::readValue(const std::string& path, std::string_view section,
                                         std::string_view key, std::size_t n) {
    return inner_.readValue(path, section, key, n);
}

bool SaveFailureNotice::writeValue(const std::string& path, std::string_view section,
                                   std::string_view key, std::string_view value) {
    return noted(inner_.writeValue(path, section, key, value), path);
}

bool SaveFailureNotice::writeValues(const std::string& path, std::span<const IniWrite> writes) {
    return noted(inner_.writeValues(path, writes), path);
}

bool SaveFailureNotice::writeFiles(std::span<const FileWrites> files) {
    std::string paths;
    // One bool answers for the whole batch, so a failure lists all its paths, one per line.
    for (const FileWrites& file : files)
        paths += (paths.empty() ? "" : "\n") + file.path;
    return noted(inner_.writeFiles(files), paths);
}

bool SaveFailureNotice::fileExists(const std::string& path) {
    return inner_.fileExists(path);
}

bool SaveFailureNotice::fileReadable(const std::string& path) {
    return inner_.fileReadable(path);
}

bool SaveFailureNotice::noted(bool written, const std::string& paths) {
    if (written || told_.exchange(true))
        return written;
    // Asked at once: the reason is the writing thread's.
    const FileFailure failure = inner_.lastFailure();
    window_.post([this, paths, failure] {
        const UiLanguage language = state_.uiLanguage.load();
        dialogs_.tellFailure(std::string(SAVE_FAILED.in(language)) +
                             fileWithFailure(paths, failure, language));
        told_ = false;
    });
    return written;
}

} // namespace orbo
