/*
 * Puts the reason for a failed file operation into words and joins it to the path or paths
 * concerned. fileWithFailure takes its wording from fileFailureText and treats an empty reason as
 * nothing to add.
 */
#include "app/FileFailureText.h"

namespace orbo {

std::string_view fileFailureText(FileFailure failure, UiLanguage language) {
    switch (failure) {
    case FileFailure::None:
        return {};
    case FileFailure::PermissionDenied:
        return TextPair{"permission denied", "アクセスが拒否されました"}.in(language);
    case FileFailure::NoSpace:
        return TextPair{"no space left on the disk", "ディスクの空き容量がありません"}.in(language);
    case FileFailure::ReadOnlyFileSystem:
        return TextPair{"read-only file system", "読み取り専用のファイルシステムです"}.in(language);
    case FileFailure::NotRegularFile:
        return TextPair{"not a regular file", "通常のファイルではありません"}.in(language);
    case FileFailure::TooLarge:
        return TextPair{"over the size limit", "サイズの上限を超えています"}.in(language);
    case FileFailure::Other:
        // Leaves the switch for the general wording below, which also serves a value without a
        // case of its own.
        break;
    }
    return TextPair{"the system refused it", "システムに拒否されました"}.in(language);
}

std::string fileWithFailure(const std::string& paths, FileFailure failure, UiLanguage language) {
    const std::string_view reason = fileFailureText(failure, language);
    // With permission denied, "/a/x" becomes "/a/x: permission denied", while "/a\n/b" gets the
    // reason as a third line.
    if (reason.empty())
        return paths;
    // Of several files written together the reason belongs to the write, not to the last one.
    return paths + (paths.find('\n') == std::string::npos ? ": " : "\n") + std::string(reason);
}

} // namespace orbo
