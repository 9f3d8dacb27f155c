// A macro file with any count and any values: the first line is the value of "macroNum", each
// further line the value of the next numbered key. Loading never leaves a table's room, and
// what was loaded is saved and loaded back unchanged.
#include "macros/MacroFile.h"
#include "tests/doubles/MemoryProfileFiles.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using orbo::sim::MemoryProfileFiles;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string path = "fuzz.dat";
    const std::string section(orbo::MacroFileSection);

    MemoryProfileFiles::Section keys;
    for (int line = -1; !text.empty(); ++line) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        keys[line < 0 ? "macroNum" : std::to_string(line)] = std::string(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    MemoryProfileFiles files;
    files.setFile(path, {{section, std::move(keys)}});

    orbo::MacroSet macros;
    orbo::readMacroFile(files, nullptr, path, section, macros);
    orbo::ConstantMacros constants;
    orbo::readMacroFile(files, nullptr, path, section, constants);
    const int count = macros.userMacroCount();
    if (count < 0 || count > 12 || constants.constantMacroCount() < 0 ||
        constants.constantMacroCount() > 8)
        __builtin_trap();
    if (macros.selectedMacro() != (count > 0 ? count - 1 : 0))
        __builtin_trap();

    MemoryProfileFiles saved;
    orbo::writeMacroFile(saved, path, section, macros);
    orbo::MacroSet reloaded;
    orbo::readMacroFile(saved, nullptr, path, section, reloaded);
    if (reloaded.userMacroCount() != count)
        __builtin_trap();
    for (int i = 0; i < count; ++i) {
        if (!(reloaded.snapshot(i) == macros.snapshot(i)))
            __builtin_trap();
    }
    return 0;
}
