#include "app/FileFailureText.h"

namespace orbo {

std::string_view fileFailureText(FileFailure failure, UiLanguage language) {
    const bool english = language == UiLanguage::English;
    switch (failure) {
    case FileFailure::None:
        return {};
    case FileFailure::PermissionDenied:
        return english ? "permission denied" : "アクセスが拒否されました";
    case FileFailure::NoSpace:
        return english ? "no space left on the disk" : "ディスクの空き容量がありません";
    case FileFailure::ReadOnlyFileSystem:
        return english ? "read-only file system" : "読み取り専用のファイルシステムです";
    case FileFailure::NotRegularFile:
        return english ? "not a regular file" : "通常のファイルではありません";
    case FileFailure::TooLarge:
        return english ? "over the size limit" : "サイズの上限を超えています";
    case FileFailure::Other:
        break;
    }
    return english ? "the system refused it" : "システムに拒否されました";
}

std::string fileWithFailure(const std::string& paths, FileFailure failure, UiLanguage language) {
    const std::string_view reason = fileFailureText(failure, language);
    if (reason.empty())
        return paths;
    // Of several files written together the reason belongs to the write, not to the last one.
    return paths + (paths.find('\n') == std::string::npos ? ": " : "\n") + std::string(reason);
}

} // namespace orbo
