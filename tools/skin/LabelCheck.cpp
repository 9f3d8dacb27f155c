/*
 * Compares the common controls a page borrows with the entries of that page's own first section
 * and collects a line for each one left without a label. The advanced and the colour page go
 * through the same check into one list, in that order.
 */
#include "tools/skin/LabelCheck.h"

#include "ui/skin/AdvancedEntries.h"
#include "ui/skin/ColourEntries.h"
#include "ui/skin/MainEntries.h"

#include <algorithm>

namespace orbo::skin {
namespace {

// `texts` is how many entries of the page's layout the program draws the texts of.
void checkPage(std::vector<std::string>& unlabelled, const std::string& name,
               const Surface& page, int texts) {
    // Only the first section is searched, so a page needs at least one.
    const std::vector<Entry>& entries = page.sections.front().entries;
    for (const Entry& control : page.borrowed) {
        if (control.number <= mainEntry::COMMON_TEXTS_LAST || control.text.english.empty())
            continue;
        const bool labelled = std::any_of(entries.begin(), entries.end(), [&](const Entry& e) {
            // Place and text must both match. With 20 texts, entry 19 can serve as a label and
            // entry 20 cannot.
            return e.number < texts && e.rect == control.rect && e.text == control.text;
        });
        if (!labelled)
            unlabelled.push_back(name + ": common control " + std::to_string(control.number) +
                                 " (" + control.label + ") has no label");
    }
}

} // namespace

std::vector<std::string> unlabelledCommonControls(const Design& design) {
    std::vector<std::string> unlabelled;
    checkPage(unlabelled, "advanced", design.advanced, advancedEntry::TEXTS);
    checkPage(unlabelled, "colour", design.colour, colourEntry::TEXTS);
    return unlabelled;
}

} // namespace orbo::skin
