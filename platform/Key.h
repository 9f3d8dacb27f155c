#pragma once
// The keys by which the keyboard works the skinned windows' controls.

namespace orbo {

// BackTab is Shift+Tab.
enum class Key { Tab, BackTab, Left, Right, Up, Down, Space, Enter, Escape };

} // namespace orbo
