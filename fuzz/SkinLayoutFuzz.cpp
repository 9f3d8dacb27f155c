// Any values in any of the four layout files: the loaders fill their fixed tables without reading
// outside any of them, the program is ended only when a file is missing, and what they loaded is
// laid out and painted (into a recording canvas) on every page without overflow. The INI syntax
// itself is IniFuzz's; here each line of the input is the value of the next entry the loaders
// read, cut as the store cuts it, so every input reaches the reader's own work at once.
// Input: one byte whose low four bits say which of the files exist, whose fifth bit picks the
// language and whose top three the entry under the pointer, then the values. One language per input: both read the same way, only the file names
// differ, so loading both would halve the inputs tried for no path of its own.
#include "config/Utf16.h"
#include "platform/Dialogs.h"
#include "platform/ProfileFiles.h"
#include "platform/sim/FakeImages.h"
#include "platform/sim/RecordingCanvas.h"
#include "ui/pages/PagePainter.h"
#include "ui/render/MainRegions.h"
#include "ui/skin/SkinFiles.h"
#include "ui/skin/SkinLoaders.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

class CountingDialogs : public orbo::Dialogs {
public:
    orbo::MessageBoxResult messageBox(const std::string&, orbo::MessageBoxStyle) override {
        ++shown;
        return orbo::MessageBoxResult::Ok;
    }
    int shown = 0;
};

// Answers each read with the next line of the input; files exist as the first byte says.
class LineValues : public orbo::ProfileFiles {
public:
    LineValues(std::string_view lines, unsigned existing) : lines_(lines), existing_(existing) {}

    std::string readValue(const std::string&, std::string_view, std::string_view,
                          std::size_t n) override {
        const std::size_t end = std::min(lines_.find('\n'), lines_.size());
        const std::string_view value = lines_.substr(0, end);
        lines_.remove_prefix(std::min(end + 1, lines_.size()));
        return n == 0 ? std::string() : std::string(orbo::cutToUtf16Units(value, n - 1));
    }
    bool writeValue(const std::string&, std::string_view, std::string_view,
                    std::string_view) override {
        return true;
    }
    bool writeValues(const std::string&, std::span<const orbo::IniWrite>) override { return true; }
    bool fileExists(const std::string& path) override {
        for (const orbo::UiLanguage language :
             {orbo::UiLanguage::English, orbo::UiLanguage::Second}) {
            const orbo::SkinFileNames& names = orbo::SKIN_FILES.in(language);
            const std::string_view files[] = {names.main, names.advanced, names.colour,
                                              names.warning};
            for (unsigned f = 0; f < 4; ++f)
                if (path.ends_with(files[f]))
                    return (existing_ >> f & 1) != 0;
        }
        __builtin_trap(); // the loaders asked for a file that is no layout file
    }

private:
    std::string_view lines_;
    unsigned existing_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orbo;
    if (size == 0)
        return 0;
    LineValues files(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1),
                     data[0] & 0xF);
    CountingDialogs dialogs;
    bool ended = false;
    SkinReader reader{files, dialogs, [&ended](const std::string&) { ended = true; }};
    const UiLanguage language = (data[0] & 0x10) != 0 ? UiLanguage::Second : UiLanguage::English;
    const SkinSource source{reader, "skins", language};
    Skin skin;
    loadMainSkin(source, skin);
    loadColourSkin(source, skin);
    loadAdvancedSkin(source, skin);
    loadWarningSkin(source, skin);
    if (!skin.functionNames[0].empty())
        __builtin_trap();
    for (const std::string& name : skin.functionNames)
        if (name.size() > 4 * SKIN_VALUE_LIMIT)
            __builtin_trap();
    if (ended != ((data[0] & 0xF) != 0xF))
        __builtin_trap();

    sim::FakeImages images; // no images: the window is the placeholder the layout decides
    const MainRegions regions = buildMainRegions(images, "skins", skin);
    PageState state;
    state.mainHotId = state.advHotId = state.colourHotId = data[0] >> 5;
    state.mouseDown = data[0] >> 5 & 1;
    // One canvas for every input, emptied before each page: its calls' storage is reused.
    static sim::RecordingCanvas canvas;
    const PageSnapshot paint{.state = state,
                             .skin = skin,
                             .skinsDir = "skins",
                             .windowSize = regions.windowSize,
                             .uiLanguage = language,
                             .recording = true,
                             .selectedMacroMode = 3};
    for (const SkinPage page : {SkinPage::Main, SkinPage::Advanced, SkinPage::Colour}) {
        state.currentPage = page;
        canvas.clear();
        paintPage(canvas, paint);
    }
    return 0;
}
