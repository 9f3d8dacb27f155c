// Any bytes as each of the four layout files: the loaders fill their fixed tables without reading
// outside any of them, a malformed entry is told, and nothing ends the program but a missing file.
#include "IniBytesFile.h"
#include "platform/Dialogs.h"
#include "ui/skin/SkinLoaders.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

class CountingDialogs : public orbo::Dialogs {
public:
    orbo::MessageBoxResult messageBox(const std::string&, orbo::MessageBoxStyle) override {
        ++shown;
        return orbo::MessageBoxResult::Ok;
    }
    int shown = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orbo;
    fuzz::IniBytesFile file(std::string_view(reinterpret_cast<const char*>(data), size));
    CountingDialogs dialogs;
    bool ended = false;
    SkinReader reader{file, dialogs, [&ended] { ended = true; }};
    for (const UiLanguage language : {UiLanguage::English, UiLanguage::Second}) {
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
    }
    if (ended)
        __builtin_trap();
    return 0;
}
