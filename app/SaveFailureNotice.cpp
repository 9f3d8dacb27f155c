#include "app/SaveFailureNotice.h"

#include "app/AppState.h"
#include "app/AppTexts.h"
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

bool SaveFailureNotice::fileExists(const std::string& path) {
    return inner_.fileExists(path);
}

bool SaveFailureNotice::fileReadable(const std::string& path) {
    return inner_.fileReadable(path);
}

bool SaveFailureNotice::noted(bool written, const std::string& path) {
    if (written || told_.exchange(true) || !platform_.window || !platform_.dialogs)
        return written;
    platform_.window->post([this, path] {
        const bool english = state_.uiLanguage.load() == UiLanguage::English;
        platform_.dialogs->messageBox(
            std::string(english ? SAVE_FAILED_ENGLISH : SAVE_FAILED_SECOND) + path,
            MessageBoxStyle::Ok);
    });
    return written;
}

} // namespace orbo
