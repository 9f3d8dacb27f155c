#include "app/PathsSafety.h"

namespace orbo {

namespace {

constexpr unsigned kRoot = 0;
// Group or others may write: the sticky bit of a shared folder such as /tmp does not make it a
// safe parent, since anyone may make the names in it.
constexpr unsigned kWritableByOthers = 022;

std::string octal(unsigned mode) {
    std::string digits;
    for (int shift = 9; shift >= 0; shift -= 3)
        digits += static_cast<char>('0' + ((mode >> shift) & 7));
    return digits;
}

std::string refusal(const std::string& folder, const std::string& what, const std::string& fix) {
    return "the folder of your settings, " + folder +
           ", is not safe to use, as another user could read your recorded macros or change your "
           "files: " +
           what + ". " + fix + ", then start again.";
}

std::string owned(const PathFacts& entry) {
    return entry.path + " belongs to another user (uid " + std::to_string(entry.owner) + ")";
}

std::string writable(const PathFacts& entry) {
    return entry.path + " is writable by other users (mode " + octal(entry.mode) + ")";
}

} // namespace

std::optional<std::string> unsafeUserFolder(const UserFolderFacts& facts) {
    if (facts.folders.empty())
        return std::nullopt;
    const std::string& folder = facts.folders.front().path;
    const std::string elsewhere = "set XDG_CONFIG_HOME to a folder of your own";
    const std::string onlyElsewhere = "Set XDG_CONFIG_HOME to a folder of your own";
    for (std::size_t i = 0; i < facts.folders.size(); ++i) {
        const PathFacts& entry = facts.folders[i];
        if (!entry.exists)
            continue; // made by the first start, private to the user
        // The folder itself must be the user's; above it the superuser's folders are as good.
        const bool ownersAllowed = entry.owner == facts.user || (i > 0 && entry.owner == kRoot);
        if (!ownersAllowed)
            return refusal(folder, owned(entry),
                           i == 0 ? "Move " + entry.path + " away (its files are not yours), or " +
                                        elsewhere
                                  : onlyElsewhere);
        if ((entry.mode & kWritableByOthers) != 0)
            return refusal(folder, writable(entry),
                           entry.owner == facts.user
                               ? "Run chmod go-w " + entry.path + ", or " + elsewhere
                               : onlyElsewhere);
        if (i > 0 && entry.owner == facts.user)
            break;
    }
    for (const PathFacts& file : facts.files)
        if (file.exists && file.owner != facts.user)
            return refusal(folder, owned(file),
                           "Remove it (the program makes a fresh copy of its own), or " +
                               elsewhere);
    return std::nullopt;
}

} // namespace orbo
