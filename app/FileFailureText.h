#pragma once
// Why a file could not be written or read, in the words of the UI language, to follow a message
// that names the file.

#include "base/UiLanguage.h"
#include "platform/ProfileFiles.h"

#include <string>
#include <string_view>

namespace orbo {

// Empty for FileFailure::None.
std::string_view fileFailureText(FileFailure failure, UiLanguage language);

// "path: reason" with the reason of `failure`, or the path alone when there is none; several paths,
// one a line, get the reason on a line of its own.
std::string fileWithFailure(const std::string& paths, FileFailure failure, UiLanguage language);

} // namespace orbo
