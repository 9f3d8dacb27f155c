/*
 * Measures the design's texts in both UI languages and returns a line for each one wider or higher
 * than its room. textsThatDoNotFit hands the four surfaces to checkSurface, which picks font and
 * rectangle per entry, and sends the function names straight to check; both routes append to the
 * same list. A QGuiApplication must exist first, because the font metrics depend on it.
 */
#include "tools/skin/TextFit.h"

#include "platform/qt/QtCanvas.h"
#include "ui/pages/PageFonts.h"
#include "ui/pages/PagePainter.h"
#include "ui/render/PickerGeometry.h"
#include "ui/skin/MainEntries.h"

#include <QFontMetrics>
#include <QString>

namespace orbo::skin {
namespace {

// Room lost to the arrow of a function box, whose name the program draws indented.
constexpr int FUNCTION_BOX_INSET = LEFT_TEXT_INDENT + 26;

// A text that fills its room exactly still fits. A text 101 wide and 20 high in a room of 100 by
// 24 is reported as "101x20 in 100x24".
void check(std::vector<std::string>& misfits, const std::string& where, const std::string& text,
           const FontSpec& font, Size room) {
    const QFontMetrics metrics(qt::QtCanvas::fontFor(font));
    const QString q = QString::fromStdString(text);
    const int width = metrics.horizontalAdvance(q);
    // The height is the font's, not that of the letters used, so a rectangle lower than the font
    // is reported for whatever text it holds.
    if (width > room.width || metrics.height() > room.height)
        misfits.push_back(where + " \"" + text + "\": " + std::to_string(width) + "x" +
                          std::to_string(metrics.height()) + " in " + std::to_string(room.width) +
                          "x" + std::to_string(room.height));
}

void checkSurface(std::vector<std::string>& misfits, const std::string& name,
                  const Surface& surface, UiLanguage language) {
    for (const Section& section : surface.sections) {
        for (const Entry& e : section.entries) {
            const std::string& text = e.text.in(language);
            if (text.empty())
                continue;
            // The small-text range is a range of main page numbers; without the name test, entries
            // of other surfaces with the same numbers would be measured in the wrong font.
            const bool small = name == "main" && e.number >= mainEntry::SMALL_TEXT_FIRST &&
                               e.number <= mainEntry::TEXTS_LAST;
            const FontSpec& font = small ? smallTextFont(language) : uiFont(language);
            check(misfits, name + " " + section.name + " " + std::to_string(e.number), text, font,
                  {e.rect.width, e.rect.height});
        }
    }
}

} // namespace

std::vector<std::string> textsThatDoNotFit(const Design& design) {
    std::vector<std::string> misfits;
    for (const UiLanguage language : {UiLanguage::English, UiLanguage::Second}) {
        checkSurface(misfits, "main", design.main, language);
        checkSurface(misfits, "advanced", design.advanced, language);
        checkSurface(misfits, "colour", design.colour, language);
        checkSurface(misfits, "warning", design.warning, language);
        const FontSpec& font = uiFont(language);
        // An entry number serves as a position here, so the first section must list its entries in
        // number order from 0. This one box stands for all function boxes; a narrower one would go
        // unnoticed.
        const Rect box = design.main.sections.front().entries[mainEntry::SLOT_BOX_FIRST].rect;
        const int rowHeight = functionPickerGeometry(design.pickerSize).rowHeight;
        // Each name is drawn in two places and can give two lines per language. A picker 200 wide
        // leaves a row 176 for the text.
        for (const FunctionName& f : design.functionNames) {
            const std::string& text = f.name.in(language);
            check(misfits, "function box " + std::to_string(f.code), text, font,
                  {box.width - FUNCTION_BOX_INSET, box.height});
            check(misfits, "picker row " + std::to_string(f.code), text, font,
                  {design.pickerSize.width - 24, rowHeight});
        }
    }
    return misfits;
}

} // namespace orbo::skin
