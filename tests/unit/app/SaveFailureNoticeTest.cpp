#include "app/SaveFailureNotice.h"

#include "app/AppState.h"
#include "app/AppTexts.h"
#include "platform/sim/MemoryProfileFiles.h"
#include "platform/sim/RecordingDialogs.h"
#include "platform/sim/RecordingWindow.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace orbo {
namespace {

// Files whose writes fail for the paths named, for the reason given.
class RefusingFiles : public sim::MemoryProfileFiles {
public:
    std::set<std::string> refused;
    FileFailure why = FileFailure::None;
    FileFailure lastFailure() override { return why; }
    bool writeValue(const std::string& path, std::string_view section, std::string_view key,
                    std::string_view value) override {
        return !refused.contains(path) && MemoryProfileFiles::writeValue(path, section, key, value);
    }
    bool writeValues(const std::string& path, std::span<const IniWrite> writes) override {
        return !refused.contains(path) && MemoryProfileFiles::writeValues(path, writes);
    }
};

class SaveFailureNoticeTest : public ::testing::Test {
protected:
    AppState state;
    RefusingFiles inner;
    sim::RecordingWindow window;
    sim::RecordingDialogs dialogs;
    SaveFailureNotice files{inner, state, window, dialogs};
};

// The player thread and the UI thread both fail during one action; the user hears of it once, on
// the UI thread, in the UI language, with the first file named. The writes report their own
// results. The next action that fails has a message of its own.
TEST_F(SaveFailureNoticeTest, FailedSavesAreToldOncePerAction) {
    inner.refused = {"/ro/config.ini", "/ro/Macro_EN.dat"};
    state.uiLanguage = UiLanguage::Second;
    EXPECT_TRUE(files.writeValue("/rw/config.ini", "Init", "CurConfig", "2"));
    window.runPosted();
    EXPECT_TRUE(dialogs.messages().empty());

    std::thread player([&] { EXPECT_FALSE(files.writeValue("/ro/config.ini", "C", "K", "1")); });
    player.join();
    const IniWrite macro{"Macro", "macroNum", "0"};
    EXPECT_FALSE(files.writeValues("/ro/Macro_EN.dat", std::span(&macro, 1)));
    EXPECT_TRUE(dialogs.messages().empty()) << "shown off the UI thread";
    window.runPosted();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, std::string(SAVE_FAILED.second) + "/ro/config.ini");
    EXPECT_EQ(dialogs.messages()[0].style, MessageBoxStyle::Ok);

    EXPECT_EQ(inner.file("/rw/config.ini").at("Init").at("CurConfig"), "2");

    // A second Save, then files written together: each failure told again, the pair's files
    // named both.
    EXPECT_FALSE(files.writeValue("/ro/config.ini", "C", "K", "2"));
    window.runPosted();
    const std::vector<FileWrites> pair{{"/ro/Macro_EN.dat", {macro}},
                                       {"/rw/config.ini", {{"Init", "CurConfig", "3"}}}};
    EXPECT_FALSE(files.writeFiles(pair));
    window.runPosted();
    ASSERT_EQ(dialogs.messages().size(), 3u);
    EXPECT_EQ(dialogs.messages()[1].text, std::string(SAVE_FAILED.second) + "/ro/config.ini");
    EXPECT_EQ(dialogs.messages()[2].text,
              std::string(SAVE_FAILED.second) + "/ro/Macro_EN.dat\n/rw/config.ini");
}

TEST_F(SaveFailureNoticeTest, EnglishText) {
    inner.refused = {"/ro/config.ini"};
    state.uiLanguage = UiLanguage::English;
    files.writeValue("/ro/config.ini", "C", "K", "1");
    window.runPosted();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "The settings could not be saved to:\n/ro/config.ini");
}

// The store's reason follows the files, in the window's language.
TEST_F(SaveFailureNoticeTest, TheReasonFollowsTheFiles) {
    inner.refused = {"/full/config.ini"};
    inner.why = FileFailure::NoSpace;
    for (const UiLanguage language : {UiLanguage::English, UiLanguage::Second}) {
        state.uiLanguage = language;
        files.writeValue("/full/config.ini", "C", "K", "1");
        window.runPosted();
    }
    // Of a pair, the reason is the write's, not the last file's.
    const FileWrites pair[] = {{"/full/config.ini", {{"C", "K", "2"}}},
                               {"/full/Macro_CN.dat", {{"Macros", "macroNum", "0"}}}};
    files.writeFiles(pair);
    window.runPosted();
    ASSERT_EQ(dialogs.messages().size(), 3u);
    EXPECT_EQ(dialogs.messages()[0].text,
              "The settings could not be saved to:\n/full/config.ini: no space left on the disk");
    EXPECT_EQ(dialogs.messages()[1].text,
              std::string(SAVE_FAILED.second) + "/full/config.ini: ディスクの空き容量がありません");
    EXPECT_EQ(dialogs.messages()[2].text,
              std::string(SAVE_FAILED.second) +
                  "/full/config.ini\n/full/Macro_CN.dat\nディスクの空き容量がありません");
}

} // namespace
} // namespace orbo
