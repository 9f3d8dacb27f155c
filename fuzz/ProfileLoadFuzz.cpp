// Any bytes as a configuration file: the profile loaded from it keeps every field in its range
// and every invariant, and encodes into reports without reading outside any table.
#include "app/AppState.h"
#include "config/ConfigFile.h"
#include "config/IniText.h"
#include "config/Utf16.h"
#include "config/SettingsReports.h"
#include "platform/sim/RecordingDialogs.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void check(bool ok) {
    // A trap instead of an assert, so that the check also holds in builds with NDEBUG and the
    // fuzzer sees a crash.
    if (!ok)
        __builtin_trap();
}

// The fuzzer's bytes as the one file there is, read from memory and cut as the file store cuts.
class MemoryFile : public orbo::ProfileFiles {
public:
    explicit MemoryFile(std::string_view bytes) : doc_(orbo::parseIni(bytes)) {}

    std::string readValue(const std::string&, std::string_view section, std::string_view key,
                          std::size_t n) override {
        const auto value = orbo::findIniValue(doc_, section, key);
        // Also keeps n - 1 below from wrapping round to a huge limit when n is 0.
        if (!value || n == 0)
            return {};
        // One unit of n is kept back, as for a terminator: n = 5 gives at most 4 UTF-16 units.
        return std::string(orbo::cutToUtf16Units(*value, n - 1));
    }
    bool writeValue(const std::string&, std::string_view, std::string_view,
                    std::string_view) override {
        // Reports success though nothing is stored, so a later read still sees the fuzzer's text.
        return true;
    }
    bool writeValues(const std::string&, std::span<const orbo::IniWrite>) override { return true; }
    bool fileExists(const std::string&) override { return true; }

private:
    orbo::IniDocument doc_;
};

// The last value is included, which is why counts are passed as count - 1 and maxima as they are.
bool inRange(int value, int last) {
    return value >= 0 && value <= last;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orbo;
    MemoryFile file(std::string_view(reinterpret_cast<const char*>(data), size));
    AppState state;
    sim::RecordingDialogs dialogs;
    readInitValues(state, file, "config.ini");
    // Checked before the loop because the number picks the configuration that loadProfile reads.
    check(state.currentConfig >= 1 && state.currentConfig <= kUserConfigs);
    // Both passes load into the same state, so the second starts from what the first left behind.
    for (const LoadFrom from : {LoadFrom::Configuration, LoadFrom::ResetTemplate}) {
        loadProfile(state, file, dialogs, "config.ini", state.currentConfig, from);
        const Profile& p = state.profile;
        // At least one button must keep the primary click, whatever functions the file gives the
        // buttons.
        bool primary = false;
        for (const auto& code : p.buttonFunction) {
            check(inRange(code, kButtonFunctionCount - 1));
            primary = primary || code == kPrimaryClick;
        }
        check(primary);
        // The range check has to come first: dpiLevel is the index into dpiLevelEnabled, and the
        // && stops a bad level from reading outside it.
        check(inRange(p.dpiLevel, kDpiLevels - 1) && p.dpiLevelEnabled[p.dpiLevel]);
        for (int level = 0; level < kDpiLevels; ++level) {
            check(inRange(p.dpiStep[level], kDpiSteps - 1));
            check(inRange(p.dpiColour[level].r, kMaxColourValue));
            check(inRange(p.dpiColour[level].g, kMaxColourValue));
            check(inRange(p.dpiColour[level].b, kMaxColourValue));
        }
        check(inRange(p.ledMode, kMaxLedMode) && inRange(p.ledCycleTime, kMaxLedCycleTime));
        // At least one colour must stay in the mask, even if the file turns them all off.
        check(cycleColourMask(p) != 0);
        check(inRange(p.pointerSpeed, kMaxSystemSpeed) && inRange(p.wheelSpeed, kMaxSystemSpeed));
        check(inRange(p.usbSpeed, kMaxUsbSpeed) && inRange(p.fireInterval, kMaxFireInterval));
        // Encoding runs on each loaded profile, so a value that slipped past the checks above can
        // still show up as a bad table read when memory checking is on.
        check(settingsReports(p).size() == kSettingsReportCount);
    }
    return 0;
}
