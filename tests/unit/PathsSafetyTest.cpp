// Whether the user's folder may be used, from what the system says of it, the folders above it
// and the files in it.

#include "app/PathsSafety.h"

#include <gtest/gtest.h>

namespace orbo {
namespace {

// The numbers matter beyond telling the owners apart: the refusals print the uid, so 1001 and 0
// come back in the expected texts below.
constexpr unsigned user = 1000;
constexpr unsigned neighbour = 1001;
constexpr unsigned root = 0;

// The fields are path, whether it exists, owner and mode. The mode is octal and may carry the
// sticky bit, as in 01777.
PathFacts at(const char* path, unsigned owner, unsigned mode) {
    return {path, true, owner, mode};
}
// Owner and mode are only fillers here, yet owner 0 is also root. The check has to look at the
// existence flag first, or a folder not made yet would be refused as the superuser's.
PathFacts missing(const char* path) {
    return {path, false, 0, 0};
}

// Each row lists the folder itself first and then its parents outwards. Root may own the folders
// passed on the way up, as /srv/u shows, but not the folder itself, as /srv/O shows. The first
// parent that is the user's still counts, so /home/u/.config with mode 0777 is refused although
// the folder in it is 0700.
TEST(PathsSafety, TheFolderAndTheFoldersAboveItUpToOneOfTheUsersAreTheUsersAlone) {
    const PathFacts home = at("/home/u", user, 0755);
    const PathFacts homes = at("/home", root, 0755);
    const PathFacts top = at("/", root, 0755);
    struct Case {
        const char* name;
        std::vector<PathFacts> folders;
        const char* told; // a part of the refusal; null: the folder may be used
    };
    for (const Case& c : {
             Case{"private",
                  {at("/home/u/.config/O", user, 0700), at("/home/u/.config", user, 0755), home,
                   homes, top},
                  nullptr},
             Case{"not made yet",
                  {missing("/home/u/.config/O"), missing("/home/u/.config"), home, homes, top},
                  nullptr},
             // Only the folders up to the first of the user's count: a shared /tmp above it does
             // not.
             Case{"below a private folder in /tmp",
                  {at("/tmp/x/O", user, 0700), at("/tmp/x", user, 0700), at("/tmp", root, 01777),
                   top},
                  nullptr},
             Case{"the superuser's folders above",
                  {at("/srv/u/O", user, 0700), at("/srv/u", root, 0755), at("/srv", root, 0755),
                   top},
                  nullptr},
             Case{"writable by all",
                  {at("/home/u/.config/O", user, 0777), at("/home/u/.config", user, 0755), home},
                  "/home/u/.config/O is writable by other users (mode 0777). Run chmod go-w "
                  "/home/u/.config/O"},
             Case{"writable by the group",
                  {at("/home/u/.config/O", user, 0770), at("/home/u/.config", user, 0755), home},
                  "/home/u/.config/O is writable by other users (mode 0770)"},
             Case{"its parent writable by all",
                  {at("/home/u/.config/O", user, 0700), at("/home/u/.config", user, 0777), home},
                  "/home/u/.config is writable by other users (mode 0777). Run chmod go-w "
                  "/home/u/.config,"},
             Case{"made in the shared /tmp",
                  {missing("/tmp/O"), at("/tmp", root, 01777), top},
                  "/tmp is writable by other users (mode 1777). Set XDG_CONFIG_HOME to a folder of "
                  "your own"},
             Case{
                 "the neighbour's",
                 {at("/home/n/.config/O", neighbour, 0700), at("/home/n/.config", neighbour, 0755)},
                 "/home/n/.config/O belongs to another user (uid 1001). Move /home/n/.config/O "
                 "away"},
             Case{"hanging from the neighbour's",
                  {missing("/home/n/.config/O"), at("/home/n/.config", neighbour, 0755)},
                  "/home/n/.config belongs to another user (uid 1001). Set XDG_CONFIG_HOME"},
             Case{"the superuser's",
                  {at("/srv/O", root, 0700), at("/srv", root, 0755), top},
                  "/srv/O belongs to another user (uid 0)"},
         }) {
        SCOPED_TRACE(c.name);
        // The list of files is empty, so the folders alone decide.
        const auto refused = unsafeUserFolder({user, c.folders, {}});
        // A null text must not reach find below, so the rows that expect no refusal end here. The
        // dereference in the message runs only when the comparison fails, and then there is a text
        // to show.
        if (c.told == nullptr) {
            EXPECT_EQ(refused, std::nullopt) << *refused;
            continue;
        }
        ASSERT_TRUE(refused);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The text opens with the settings folder even when a parent is at fault: /tmp/O is
        // named first although /tmp is the writable one.
        EXPECT_EQ(refused->rfind("the folder of your settings, " + c.folders[0].path + ",", 0), 0u)
            << *refused;
        // Where an expected text ends in a comma after the path, the comma pins the path's end:
        // /home/u/.config/O would not match /home/u/.config followed by a comma.
        EXPECT_NE(refused->find(c.told), std::string::npos) << *refused;
    }
}

// Each file is the user's; whatever mode the user gave it stays theirs to choose.
TEST(PathsSafety, EachFileInItIsTheUsers) {
    // Both folders pass on their own, so the files decide the two calls below.
    const std::vector<PathFacts> folders{at("/h/.config/O", user, 0700),
                                         at("/h/.config", user, 0755)};
    // Mode 0666 is accepted on the user's own file, though a folder writable by others is refused.
    // A file that does not exist yet is no obstacle either.
    EXPECT_EQ(unsafeUserFolder({user,
                                folders,
                                {at("/h/.config/O/config.ini", user, 0666),
                                 missing("/h/.config/O/Macro_EN.dat")}}),
              std::nullopt);
    // The bad file comes second, so a check that stopped after the first would miss it.
    const auto refused = unsafeUserFolder({user,
                                           folders,
                                           {at("/h/.config/O/config.ini", user, 0600),
                                            at("/h/.config/O/Macro_EN.dat", neighbour, 0666)}});
    ASSERT_TRUE(refused);
    EXPECT_NE(
        refused->find("/h/.config/O/Macro_EN.dat belongs to another user (uid 1001). Remove it"),
        std::string::npos)
        << *refused;
}

} // namespace
} // namespace orbo
