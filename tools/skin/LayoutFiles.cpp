/*
 * Turns a surface into ini-style text: a bracketed section name, one line per entry, then a blank
 * line. The main file adds the function names after its sections. Labels and texts pass through
 * checked(), so a bad one throws and no text is returned at all.
 */
#include "tools/skin/LayoutFiles.h"

#include <stdexcept>

namespace orbo::skin {
namespace {

std::string checked(const std::string& text) {
    // A comma would split the text into further fields, and a line break would end the value.
    if (text.find_first_of(",\r\n") != std::string::npos)
        throw std::runtime_error("skin text holds a comma or a line break: " + text);
    return text;
}

} // namespace

std::string layoutFileText(const Surface& surface, UiLanguage language) {
    std::string out;
    for (const Section& section : surface.sections) {
        out += "[" + section.name + "]\n";
        for (const Entry& e : section.entries) {
            const Rect& r = e.rect;
            // Entry 3 labelled Ok at 10,20, sized 80 by 24, with the text Yes becomes
            // 3=Ok,10,20,80,24,Yes, and the closing comma belongs to the format.
            out += std::to_string(e.number) + "=" + checked(e.label) + "," + std::to_string(r.x) +
                   "," + std::to_string(r.y) + "," + std::to_string(r.width) + "," +
                   std::to_string(r.height) + "," + checked(e.text.in(language)) + ",\n";
        }
        out += "\n";
    }
    return out;
}

std::string mainLayoutFileText(const Design& design, UiLanguage language) {
    std::string out = layoutFileText(design.main, language);
    out += "[FUN_STRING]\n";
    for (const FunctionName& f : design.functionNames)
        out += std::to_string(f.code) + "=" + checked(f.name.in(language)) + "\n";
    return out;
}

} // namespace orbo::skin
