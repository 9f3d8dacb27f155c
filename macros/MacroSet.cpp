#include "macros/MacroSet.h"

#include "base/Utf16.h"
#include "macros/MacroName.h"

#include <algorithm>

namespace orbo {

int MacroSet::selectedMacro() const {
    std::lock_guard lock(mutex_);
    return selectedMacro_;
}

void MacroSet::setSelectedMacro(int index) {
    std::lock_guard lock(mutex_);
    selectedMacro_ = index;
}

int MacroSet::findByNameLocked(std::u16string_view units) const {
    for (int i = 0; i < count_; ++i) {
        if (macroNameUnits(slots_[i]) == units)
            return i;
    }
    return count_;
}

int MacroSet::findByName(std::string_view name) const {
    const std::u16string units = utf8ToUtf16(name);
    std::lock_guard lock(mutex_);
    return findByNameLocked(units);
}

AddMacroResult MacroSet::addMacro(std::string_view name) {
    const std::u16string units = fitMacroName(utf8ToUtf16(name));
    std::lock_guard lock(mutex_);
    // A full set is reported before an empty or taken name.
    if (count_ >= static_cast<std::int16_t>(capacity))
        return {AddMacroOutcome::SetFull, 0};
    if (units.empty())
        return {AddMacroOutcome::NameEmpty, 0};
    if (const int found = findByNameLocked(units); found < count_)
        return {AddMacroOutcome::NameTaken, found};
    MacroRecord& slot = slots_[count_];
    setMacroName(slot, units);
    setEmptyHeader(slot);
    return {AddMacroOutcome::Added, count_++};
}

int MacroSet::deleteMacro(int i) {
    const int next = i > 0 ? i - 1 : 0;
    std::lock_guard lock(mutex_);
    if (i < 0 || i >= count_)
        return next;
    // With 5 macros and i = 2, slots 3 and 4 move to 2 and 3, slot 4 gets an empty header and 1 is
    // returned. The selection is left to the caller.
    std::copy(slots_.begin() + i + 1, slots_.begin() + count_, slots_.begin() + i);
    --count_;
    setEmptyHeader(slots_[count_]);
    return next;
}

void MacroSet::load(std::span<const MacroRecord> records) {
    std::lock_guard lock(mutex_);
    // Records and selection change under one lock, so no reader sees the new table with the old
    // selection.
    replaceLocked(records);
    selectedMacro_ = count_ > 0 ? count_ - 1 : 0;
}

} // namespace orbo
