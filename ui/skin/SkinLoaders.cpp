#include "ui/skin/SkinLoaders.h"

#include "app/FileFailureText.h"
#include "platform/Dialogs.h"
#include "platform/ProfileFiles.h"
#include "ui/skin/SkinFiles.h"

#include <algorithm>
#include <span>

namespace orbo {
namespace {

// The path of one layout file. A missing file is reported and ends the program once per load,
// not once per entry: its entries then all read empty. So does a file that is there but cannot
// be read (over the size limit, not a regular file), whose message names it and says why.
std::string openSkinFile(const SkinSource& source, std::string_view name) {
    std::string path = skinIniDir(source.skinsDir, source.language) + std::string(name);
    ProfileFiles& files = source.reader.files;
    if (!files.fileReadable(path)) {
        const FileFailure failure =
            files.fileExists(path) ? files.lastFailure() : FileFailure::None;
        source.reader.dialogs.messageBox(failure == FileFailure::None
                                             ? std::string(SKIN_FILE_MISSING)
                                             : std::string(SKIN_FILE_MISSING) + "\n" +
                                                   fileWithFailure(path, failure, source.language),
                                         MessageBoxStyle::Ok);
        if (source.reader.shutdownDriver)
            source.reader.shutdownDriver(path);
    }
    return path;
}

// Painting and hit tests add and halve coordinates and sizes freely; within a screen's range
// none of that can overflow, and no screen shows anything beyond it.
int screenNumber(std::string_view field) {
    return std::clamp(skinNumber(field), -SKIN_COORDINATE_LIMIT, SKIN_COORDINATE_LIMIT);
}

Rect fieldsToRect(const SkinFields& fields) {
    return {screenNumber(fields[1]), screenNumber(fields[2]), screenNumber(fields[3]),
            screenNumber(fields[4])};
}

void loadButtonPositions(const SkinSource& source, const std::string& path,
                         std::span<LayoutEntry> layout) {
    for (std::size_t k = 0; k < layout.size(); ++k) {
        SkinFields fields = readSkinEntry(source.reader, path, "BUTTONPOS", static_cast<int>(k));
        const Rect r = fieldsToRect(fields);
        layout[k] = {r.x, r.y, r.width, r.height, std::move(fields[5])};
    }
}

} // namespace

void loadMainSkin(const SkinSource& source, Skin& skin) {
    const std::string path = openSkinFile(source, SKIN_FILES.in(source.language).main);
    loadButtonPositions(source, path, skin.mainLayout);
    for (int k = 1; k < FUNCTION_NAMES; ++k)
        skin.functionNames[k] = std::move(readSkinEntry(source.reader, path, "FUN_STRING", k)[0]);
}

void loadAdvancedSkin(const SkinSource& source, Skin& skin) {
    const std::string path = openSkinFile(source, SKIN_FILES.in(source.language).advanced);
    loadButtonPositions(source, path, skin.advancedLayout);
    const auto rectOf = [&](std::string_view section, int number) {
        return fieldsToRect(readSkinEntry(source.reader, path, section, number));
    };
    skin.editPanelRect = rectOf("EDIT", 2);
    skin.repeatBoxRect = rectOf("EDIT", 3);
    skin.nameBoxRect = rectOf("EDIT", 4);
    skin.macroListRect = rectOf("MACRODISPLAY", 1);
    skin.eventListRect = rectOf("MACRODISPLAY", 2);
}

void loadColourSkin(const SkinSource& source, Skin& skin) {
    const std::string path = openSkinFile(source, SKIN_FILES.in(source.language).colour);
    loadButtonPositions(source, path, skin.colourLayout);
}

void loadWarningSkin(const SkinSource& source, Skin& skin) {
    const std::string path = openSkinFile(source, SKIN_FILES.in(source.language).warning);
    loadButtonPositions(source, path, skin.warningLayout);
}

} // namespace orbo
