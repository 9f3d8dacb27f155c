#pragma once
// The one switch of the command line.

#include <string_view>

namespace orbo {

// "HIDE": the text after the command line's last "-" (the whole line without one) begins with
// these four letters, case-sensitively. So "-HIDE" must be the last switch given.
bool asksToStartMinimised(std::string_view commandLine);

} // namespace orbo
