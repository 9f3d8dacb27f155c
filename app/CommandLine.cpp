/*
 * Searches the text itself rather than splitting it into words, so "-HIDEAWAY" is accepted as
 * well.
 */
#include "app/CommandLine.h"

namespace orbo {

bool asksToStartMinimised(std::string_view commandLine) {
    const auto dash = commandLine.find_last_of('-');
    const std::string_view rest =
        dash == std::string_view::npos ? commandLine : commandLine.substr(dash + 1);
    return rest.substr(0, 4) == "HIDE";
}

} // namespace orbo
