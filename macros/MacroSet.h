#pragma once
// The two macro tables of the application: the user's macros, which the macro page edits, and the
// read-only constant macros.

#include "macros/MacroTable.h"

#include <string_view>

namespace orbo {

enum class AddMacroOutcome { Added, SetFull, NameEmpty, NameTaken };

struct AddMacroResult {
    AddMacroOutcome outcome;
    int index; // the new macro, the macro that holds the name, or 0
};

// Slot i is user macro i + 1 (ButtonFunction 41 + i); slots 0..userMacroCount - 1 are in use, in
// the order of the macro list and of the macro files.
class MacroSet : public MacroTable<12> {
public:
    std::int16_t userMacroCount() const { return count(); }

    int selectedMacro() const;
    void setSelectedMacro(int index);

    // The first slot in use whose name equals name unit by unit; userMacroCount when none does.
    int findByName(std::string_view name) const;

    // Names longer than 19 UTF-16 units are cut before they are compared and stored.
    AddMacroResult addMacro(std::string_view name);

    // Moves the later macros one slot down and returns the index to select next. An index not in
    // use changes nothing.
    int deleteMacro(int i);

    // Also selects the last loaded macro, or 0 when none was loaded.
    void load(std::span<const MacroRecord> records);

private:
    int findByNameLocked(std::u16string_view units) const;

    int selectedMacro_ = 0;
};

// Constant macro j (1..8) is ButtonFunction 30 + j; the count is the one read from the file and
// playback does not consult it.
class ConstantMacros : public MacroTable<8> {
public:
    std::int16_t constantMacroCount() const { return count(); }
};

} // namespace orbo
