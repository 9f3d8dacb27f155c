#pragma once
// Whether the user's folder may be used. The macros hold whatever was typed while they were
// recorded, and the program writes through links it finds there, so a folder that another user
// can change would let them read the macros, take the settings away, or have the next save write
// into a file of the user's choosing. The rules are those of the tools that keep secrets in the
// home folder: the folder and the files in it are the user's, and nobody else can write the
// folder or the folders it hangs from, up to the first that the user owns.

#include <optional>
#include <string>
#include <vector>

namespace orbo {

// What the system says of one entry on the way to the user's files.
struct PathFacts {
    std::string path;
    bool exists = false;
    unsigned owner = 0;
    unsigned mode = 0; // the permission bits
};

struct UserFolderFacts {
    unsigned user = 0;              // whom the program runs as
    std::vector<PathFacts> folders; // the user's folder, then each folder above it, up to "/"
    std::vector<PathFacts> files;   // the files the program reads and writes there, links followed
};

// Why the user's folder must not be used, naming the folder and what to do about it; nothing
// when it may be.
std::optional<std::string> unsafeUserFolder(const UserFolderFacts& facts);

} // namespace orbo
