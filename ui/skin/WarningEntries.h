#pragma once
// The entries of the warning dialog's layout file (LBWarning*.ini).

namespace orbo {

namespace warningEntry {
inline constexpr int OK = 0;
inline constexpr int CANCEL = 1;
inline constexpr int MESSAGE = 2;
} // namespace warningEntry

} // namespace orbo
