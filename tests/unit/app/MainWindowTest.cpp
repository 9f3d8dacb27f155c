// The main window against the recording window system and the simulated mouse, over a private
// copy of the shipped configuration, skin layouts and macro files.

#include "app/AppState.h"
#include "app/AppTexts.h"
#include "app/CORBO_GMouseApp.h"
#include "app/Commands.h"
#include "config/ConfigFile.h"
#include "config/SettingsReports.h"
#include "device/ButtonFunctions.h"
#include "device/FeatureReport.h"
#include "device/Workers.h"
#include "macros/MacroFile.h"
#include "macros/MacroPage.h"
#include "macros/MacroRecorder.h"
#include "macros/MacroValue.h"
#include "platform/ProgramProfiles.h"
#include "platform/linux/IniFileStore.h"
#include "platform/sim/RecordingSystemSettings.h"
#include "platform/sim/SimulatedMouse.h"
#include "tests/doubles/CountingCapture.h"
#include "tests/doubles/CountingRepaint.h"
#include "tests/doubles/FakeImages.h"
#include "tests/doubles/QuietPlatform.h"
#include "tests/doubles/RecordingCanvas.h"
#include "tests/doubles/RecordingDesktop.h"
#include "tests/doubles/RecordingDialogs.h"
#include "tests/doubles/RecordingPopups.h"
#include "tests/doubles/RecordingShell.h"
#include "tests/doubles/RecordingWindow.h"
#include "tests/unit/macros/MacroRecords.h"
#include "ui/menus/MenuResource.h"
#include "ui/pages/PageFocus.h"
#include "ui/pages/PageFonts.h"
#include "ui/render/MainRegions.h"
#include "ui/skin/AdvancedEntries.h"
#include "ui/skin/ColourEntries.h"
#include "ui/skin/MainEntries.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>

#include <gtest/gtest.h>
#include <random>
#include <set>
#include <sstream>
#include <tuple>

namespace orbo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using mainEntry::TAB_ADVANCED;
using mainEntry::TAB_COLOUR;
using mainEntry::TAB_MAIN;

// Files as the program uses them, with the order of the start-up's kinds of access noted.
class LoggingFiles : public ProfileFiles {
public:
    explicit LoggingFiles(std::vector<std::string>& log) : log_(log) {}
    std::string readValue(const std::string& path, std::string_view section, std::string_view key,
                          std::size_t n) override {
        // The numbers that pair the macro file with the configuration file (and the current
        // configuration it is checked against) are read on the way to the access they guard.
        if (!key.starts_with("MACRO_") && key != "CurConfig")
            note(path.ends_with(".dat")            ? "macros"
                 : path.find("/INI_") != path.npos ? "skins"
                                                   : "settings");
        return store_.readValue(path, section, key, n);
    }
    bool writeValue(const std::string& path, std::string_view section, std::string_view key,
                    std::string_view value) override {
        return store_.writeValue(path, section, key, value);
    }
    bool writeValues(const std::string& path, std::span<const IniWrite> writes) override {
        return store_.writeValues(path, writes);
    }
    // Apply saves the macro file and the configuration file together.
    bool writeFiles(std::span<const FileWrites> files) override {
        note("apply");
        return store_.writeFiles(files);
    }
    bool fileExists(const std::string& path) override { return store_.fileExists(path); }
    bool fileReadable(const std::string& path) override { return store_.fileReadable(path); }
    FileFailure lastFailure() override { return store_.lastFailure(); }

    // Drops a note equal to the one before it, so a long run of reads becomes one entry. The reads
    // settings, settings, skins, settings give settings, skins, settings: a return to an earlier
    // kind still shows.
    void note(const std::string& what) {
        if (log_.empty() || log_.back() != what)
            log_.push_back(what);
    }

private:
    // The list belongs to the fixture and must outlive this object; the image loader and the tray
    // write into the same list through note.
    std::vector<std::string>& log_;
    IniFileStore store_;
};

// Adds image loading to the shared log, so that the building of the window's shape can be placed
// among the file reads.
class LoggingImages : public sim::FakeImages {
public:
    explicit LoggingImages(LoggingFiles& log) : log_(log) {}
    std::optional<Image> load(const std::string& path) override {
        log_.note("region");
        return FakeImages::load(path);
    }

private:
    LoggingFiles& log_;
};

// Adds the tray icon to the shared log. The note is taken before the icon is added, so a refused
// icon would be logged too.
class LoggingTray : public sim::RecordingTray {
public:
    explicit LoggingTray(LoggingFiles& log) : log_(log) {}
    bool add(int id, const std::string& tip) override {
        log_.note("tray");
        return RecordingTray::add(id, tip);
    }

private:
    LoggingFiles& log_;
};

// Reads in binary mode, so comparisons are made byte for byte. A file that cannot be opened gives
// an empty string rather than an error, so two missing files would compare equal.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path shipped = ORBO_SHIPPED_DIR;
        if (!fs::exists(shipped / "skins/INI_EN/skin_main_en.ini"))
            GTEST_SKIP() << "the build has no skin";
        std::random_device random;
        dir = fs::temp_directory_path() / ("orbo-window-" + std::to_string(random()));
        fs::create_directories(dir / "skins");
        fs::copy(shipped / "skins/config", dir / "skins/config", fs::copy_options::recursive);
        fs::copy(shipped / "skins/INI_EN", dir / "skins/INI_EN", fs::copy_options::recursive);
        fs::copy(shipped / "skins/INI_CN", dir / "skins/INI_CN", fs::copy_options::recursive);
        for (const char* file : {"Macro_EN.dat", "Macro_CN.dat", "constMacro.dat"})
            fs::copy(shipped / file, dir / file);

        // An 800 x 600 window, which holds the shipped layout, with a 10 x 10 hole in its top-left
        // corner.
        Image mask = sim::FakeImages::filled(800, 600, {0, 0, 0});
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                for (int c = 0; c < 3; ++c)
                    mask.rgb[(y * 800 + x) * 3 + c] = 255;
        images.put((dir / "skins/main_mask.jpg").string(), mask);
        for (const char* page : {"main_normal.jpg", "main_over.jpg", "main_down.jpg"})
            images.put((dir / "skins" / page).string(),
                       sim::FakeImages::filled(800, 600, {9, 9, 9}));
        for (const std::string& popup : popupImages())
            images.put((dir / "skins" / popup).string(), sim::FakeImages::filled(20, 10, {0, 0, 0}));

        platform.files = files;
        platform.layoutFiles = files;
        platform.dialogs = dialogs;
        platform.images = images;
        platform.window = window;
        platform.tray = tray;
        platform.menus = menus;
        platform.shell = shell;
        platform.power = power;
        platform.instance = instance;
        platform.hid = *mouse;
        platform.settings = settings;
        platform.repaint = repaint;
        platform.popups = popups;
        platform.keyboard = capture;
        window.setCanvas(&canvas);
    }

    // After a skipped set-up the path is still empty and there is nothing to remove. The overload
    // with the error code keeps a failed removal from throwing out of the teardown.
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // Gives 2 * 4 + 3 = 11 names, as the warning box has no pressed look. The order counts: the
    // message about missing images lists the files in exactly this sequence.
    static std::vector<std::string> popupImages() {
        std::vector<std::string> names;
        for (const char* surface : {"menu", "advanced menu"})
            for (const char* look : {"mask", "normal", "over", "down"})
                names.push_back(std::string(surface) + "_" + look + ".jpg");
        for (const char* look : {"mask", "normal", "over"})
            names.push_back(std::string("warning_") + look + ".jpg");
        return names;
    }

    // Builds a new program object over the current state and platform and returns what
    // InitInstance says. The workers' factory notes the moment it is called and returns none, so
    // no macro plays. An earlier program object is destroyed only after the new one has been
    // constructed; a test that needs it gone before that resets app itself.
    bool start(const std::string& commandLine = "/opt/orbo/ORBO_GMouse") {
        app = std::make_unique<CORBO_GMouseApp>(state, platform, makePaths(dir.string()),
                                                commandLine,
                                                [this]() -> std::unique_ptr<Workers> {
                                                    files.note("threads");
                                                    return nullptr;
                                                });
        return app->InitInstance();
    }

    // Needs an earlier call of start, since app is null until then. It also works after a start-up
    // that failed, because the object is kept.
    CORBO_GMouseDlg& dlg() { return *app->dialog(); }
    std::string config() const { return readAll(dir / "skins/config/config.ini"); }

    static Point centreOf(const LayoutEntry& e) { return {e.x + e.width / 2, e.y + e.height / 2}; }
    // Takes an index into the main layout, which also holds the tabs and the bottom bar. Controls
    // of the other pages have indexes of their own and go through the overload for a layout entry.
    Point centreOf(int entry) { return centreOf(dlg().skin().mainLayout[entry]); }

    // A press and a release, with the pointer moving to each point first.
    void click(Point down, Point up) {
        dlg().onPointerMove(down);
        dlg().onLeftDown(down);
        dlg().onPointerMove(up);
        dlg().onLeftUp(up);
    }
    void click(int entry) { click(centreOf(entry), centreOf(entry)); }
    void click(const LayoutEntry& entry) { click(centreOf(entry), centreOf(entry)); }

    fs::path dir;
    std::vector<std::string> log;
    LoggingFiles files{log};
    LoggingImages images{files};
    sim::RecordingDialogs dialogs;
    sim::RecordingWindow window;
    sim::RecordingPopups popups;
    sim::RecordingCanvas canvas;
    LoggingTray tray{files};
    sim::RecordingMenus menus;
    sim::RecordingShell shell;
    sim::ScriptedPower power;
    sim::ScriptedInstance instance;
    sim::RecordingSystemSettings settings;
    sim::CountingRepaint repaint;
    sim::CountingCapture capture;
    std::unique_ptr<sim::SimulatedMouse> mouse = std::make_unique<sim::SimulatedMouse>();
    AppState state;
    sim::QuietPlatform platform;
    std::unique_ptr<CORBO_GMouseApp> app;
};

TEST_F(MainWindow, StartsUpInOrderAndShowsTheShapedWindow) {
    ASSERT_TRUE(start());
    EXPECT_EQ(log, (std::vector<std::string>{"threads", "settings", "skins", "region", "macros",
                                             "apply", "tray"}));
    EXPECT_FALSE(mouse->examinedIndexes().empty());
    EXPECT_EQ(window.title(), MAIN_WINDOW_TITLE);
    EXPECT_EQ(window.size(), (Size{800, 600}));
    EXPECT_FALSE(window.shape().empty());
    for (const Rect& r : window.shape())
        EXPECT_FALSE(r.contains({5, 5})) << "the mask's hole is part of the window";
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMinimised());
    EXPECT_TRUE(tray.present());
    EXPECT_EQ(tray.tip(), MAIN_WINDOW_TITLE);
    EXPECT_EQ(dlg().trayMenu().records().size(), 4u);
    EXPECT_TRUE(dialogs.messages().empty());
}

// The mouse gets its moment after its collections open before the first settings reach it; the
// icon is looked up within that moment, not before the mouse is found nor after the moment.
TEST_F(MainWindow, TheMouseSettlesAfterOpeningWhileTheIconIsLookedUp) {
    struct TimedMouse : sim::SimulatedMouse {
        LoggingFiles& log;
        std::chrono::steady_clock::time_point writeOpened;
        explicit TimedMouse(LoggingFiles& log) : log(log) {}
        HidHandle openForWriting(const std::string& path) override {
            log.note("open");
            writeOpened = std::chrono::steady_clock::now();
            return SimulatedMouse::openForWriting(path);
        }
    };
    struct IconWindow : sim::RecordingWindow {
        LoggingFiles& log;
        explicit IconWindow(LoggingFiles& log) : log(log) {}
        void setAppIcon() override { log.note("icon"); }
    } iconWindow(files);
    iconWindow.setCanvas(&canvas);
    platform.window = iconWindow;
    auto timed = std::make_unique<TimedMouse>(files);
    const TimedMouse& opened = *timed;
    mouse = std::move(timed);
    platform.hid = *mouse;

    ASSERT_TRUE(start());
    EXPECT_EQ(log, (std::vector<std::string>{"threads", "settings", "skins", "region", "macros",
                                             "open", "icon", "apply", "tray"}));
    const auto reports = mouse->reports();
    ASSERT_FALSE(reports.empty());
    EXPECT_GE(reports.front().time - opened.writeOpened, std::chrono::milliseconds(5));
    app.reset(); // before the window it drew on goes
}

// Without its images the main window still opens, as a plain rectangle that holds its layout, so
// the user can reach the window menu and the tray; one message names the missing files.
TEST_F(MainWindow, MissingImagesAreToldAndAPlaceholderShows) {
    sim::FakeImages none;
    platform.images = none;
    ASSERT_TRUE(start());
    const std::string skins = (dir / "skins").string();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    std::string told(state.uiLanguage.load() == UiLanguage::English ? IMAGES_MISSING.english
                                                                    : IMAGES_MISSING.second);
    for (const char* name : {"main_mask.jpg", "main_normal.jpg", "main_over.jpg",
                                    "main_down.jpg"})
        told += skins + "/" + name + "\n";
    for (const std::string& name : popupImages())
        told += skins + "/" + name + "\n";
    told.pop_back();
    EXPECT_EQ(dialogs.messages()[0].text, told);
    Size layout{};
    for (const LayoutEntry& e : dlg().skin().mainLayout)
        layout = {std::max(layout.width, e.x + e.width), std::max(layout.height, e.y + e.height)};
    EXPECT_EQ(window.size(), (Size{std::max(layout.width, PLACEHOLDER_MIN_SIZE.width),
                                   std::max(layout.height, PLACEHOLDER_MIN_SIZE.height)}));
    EXPECT_EQ(window.shape(),
              (std::vector<Rect>{{0, 0, window.size().width, window.size().height}}));
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(tray.present());
}

TEST_F(MainWindow, AMissingWarningMaskIsToldAtStartUp) {
    struct WithoutOne : Images {
        Images& all;
        std::string gone;
        WithoutOne(Images& all, std::string gone) : all(all), gone(std::move(gone)) {}
        std::optional<Image> load(const std::string& path) override {
            return path == gone ? std::nullopt : all.load(path);
        }
    } without(images, (dir / "skins/warning_mask.jpg").string());
    platform.images = without;
    ASSERT_TRUE(start());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text,
              std::string(state.uiLanguage.load() == UiLanguage::English ? IMAGES_MISSING.english
                                                                         : IMAGES_MISSING.second) +
                  without.gone);
}

// A user folder that others could change: the window says why and how to mend it, and ends
// before it reads or writes a file or tells the mouse anything.
TEST_F(MainWindow, AnUnsafeUserFolderIsToldAndNothingIsTouched) {
    Paths paths = makePaths(dir.string());
    paths.userDirUnsafe = "the folder of your settings, /x, is not safe to use";
    app = std::make_unique<CORBO_GMouseApp>(state, platform, paths, "ORBO_GMouse",
                                            [] { return std::unique_ptr<Workers>(); });
    EXPECT_FALSE(app->InitInstance());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, paths.userDirUnsafe);
    EXPECT_EQ(app->end().reason, EndReason::UserFolderUnsafe);
    EXPECT_EQ(endLine(app->end()), "ORBO_GMouse: " + paths.userDirUnsafe);
    EXPECT_EQ(exitStatus(app->end().reason), 1);
    EXPECT_EQ(log, std::vector<std::string>{});
    EXPECT_TRUE(mouse->reports().empty());
    EXPECT_FALSE(window.isVisible());
}

// What the first frame does not show is decoded when it is first shown: the start-up decodes the
// main mask once, for the window's shape, and only checks the other pictures.
TEST_F(MainWindow, StartUpDecodesOnlyTheMainMask) {
    struct Decodes : Images {
        Images& all;
        std::vector<std::string> decoded;
        std::set<std::string> sized;
        explicit Decodes(Images& all) : all(all) {}
        std::optional<Image> load(const std::string& path) override {
            decoded.push_back(path);
            return all.load(path);
        }
        std::optional<Size> imageSize(const std::string& path) override {
            sized.insert(path);
            return all.imageSize(path);
        }
    } decodes(images);
    platform.images = decodes;
    ASSERT_TRUE(start());
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(decodes.decoded, std::vector<std::string>{(dir / "skins/main_mask.jpg").string()});
    for (const std::string& popup : popupImages())
        EXPECT_TRUE(decodes.sized.contains((dir / "skins" / popup).string())) << popup;
}

TEST_F(MainWindow, MouseAbsentTellsTheUserAndEnds) {
    mouse = std::make_unique<sim::SimulatedMouse>(std::vector<sim::SimNode>{});
    platform.hid = *mouse;
    EXPECT_FALSE(start());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, MOUSE_ABSENT.english);
    EXPECT_EQ(dialogs.messages()[0].style, MessageBoxStyle::Ok);
    EXPECT_EQ(app->end().reason, EndReason::MouseAbsent);
    // Standard error says what was looked for and what to do next.
    const std::string said = endLine(app->end());
    EXPECT_TRUE(said.starts_with("ORBO_GMouse: " + std::string(MOUSE_ABSENT.english) + "\n"));
    for (const char* hint :
         {"vendor id 18f8", "product id 1086 or 0fc0", "ORBO_GMouse --list-devices",
          "sudo cp data/70-orbo-gmouse.rules /etc/udev/rules.d/", "ORBO_GMouse --simulate"})
        EXPECT_NE(said.find(hint), std::string::npos) << hint << " is not in:\n" << said;
    EXPECT_EQ(window.endResult(), 1);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(tray.present());
    EXPECT_EQ(tray.adds(), 0);
}

// A close request (SIGTERM, SIGHUP) arrives while a start-up message box runs its nested loop.
// The start-up stops there: the mouse is neither looked for nor sent anything, no icon, no window.
class CloseDuringStartUpMessage : public MainWindow,
                                  public testing::WithParamInterface<const char*> {};

TEST_P(CloseDuringStartUpMessage, StopsTheStartUp) {
    // The parameter names the file to delete; its absence is what brings up the message box during
    // which the close request comes.
    fs::remove(dir / GetParam());
    // The callback runs inside InitInstance. By then start has stored the program object in app,
    // so dlg() can already be used from here.
    dialogs.whileShown([this](const std::string&) { dlg().onClose(); });
    EXPECT_FALSE(start());
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(mouse->examinedIndexes().empty()) << "the mouse was looked for";
    EXPECT_TRUE(mouse->reports().empty()) << "the mouse was sent a report";
    EXPECT_EQ(std::count(log.begin(), log.end(), "apply"), 0);
    EXPECT_EQ(tray.adds(), 0);
    // A close that was asked for ends with 0, unlike a start-up that fails.
    EXPECT_EQ(window.endResult(), 0);
    EXPECT_FALSE(window.isVisible());
}

// The last argument gives each case its name. A test name may not contain the dot of a file name,
// so the two files are mapped to plain words.
INSTANTIATE_TEST_SUITE_P(MissingMacroFile, CloseDuringStartUpMessage,
                         testing::Values("Macro_EN.dat", "constMacro.dat"), [](const auto& info) {
                             return std::string(info.param) == "Macro_EN.dat" ? "UserMacros"
                                                                              : "ConstantMacros";
                         });

// A termination signal that came during a long start-up waits for an event loop that has not run
// yet: the start-up asks after reading the settings and stops there.
TEST_F(MainWindow, RequestToEndDuringStartUpStopsItAtItsNextStep) {
    // The request is made before the program object even exists. It must be remembered by the
    // window and noticed after the settings are read, which is why no skin read may appear in the
    // log.
    window.requestEnd();
    EXPECT_FALSE(start());
    EXPECT_EQ(std::count(log.begin(), log.end(), "skins"), 0);
    EXPECT_TRUE(mouse->examinedIndexes().empty()) << "the mouse was looked for";
    EXPECT_TRUE(mouse->reports().empty()) << "the mouse was sent a report";
    EXPECT_EQ(window.endResult(), 0);
    EXPECT_FALSE(window.isVisible());
}

// A second start while the first shows the "mouse absent" message: the first ends without ever
// showing its window.
TEST_F(MainWindow, ShowRequestDuringTheMouseAbsentMessageShowsNothing) {
    mouse = std::make_unique<sim::SimulatedMouse>(std::vector<sim::SimNode>{});
    platform.hid = *mouse;
    dialogs.whileShown([this](const std::string&) { instance.requestShow(); });
    EXPECT_FALSE(start());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(std::count(window.calls().begin(), window.calls().end(), "show"), 0);
    EXPECT_FALSE(window.isVisible());
}

// Plugging the mouse in would not help here: the message says what would.
TEST_F(MainWindow, MouseWithoutAccessSaysHowToInstallTheRuleInEitherLanguage) {
    for (const auto& [language, text] : {std::pair{"1", MOUSE_NO_ACCESS.english},
                                         std::pair{"0", MOUSE_NO_ACCESS.second}}) {
        files.writeValue((dir / "skins/config/config.ini").string(), "Init", "VER_SEL", language);
        app.reset(); // the window lets go of the mouse it watched before that mouse goes
        mouse = std::make_unique<sim::SimulatedMouse>();
        mouse->denyAccess(sim::SimulatedMouse::pointerPath);
        mouse->denyAccess(sim::SimulatedMouse::vendorPath);
        platform.hid = *mouse;
        EXPECT_FALSE(start());
        ASSERT_FALSE(dialogs.messages().empty());
        EXPECT_EQ(dialogs.messages().back().text, text);
        EXPECT_NE(dialogs.messages().back().text.find("70-orbo-gmouse.rules"), std::string::npos);
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(app->end().reason, EndReason::MouseRefused);
        EXPECT_EQ(window.endResult(), 1);
    }
}

// A later start ends without touching the mouse. The user's start brings the running window up;
// a start with "-HIDE" (the service, when the mouse is plugged in) leaves it as the user has it.
TEST_F(MainWindow, SecondInstanceAsksTheFirstToShowUnlessItAsksForNoWindow) {
    // The two starts differ in the command line alone: the first sends one request to show the
    // window, the second sends none. Both count as a normal end with status 0.
    for (const auto& [commandLine, showRequests, reason] :
         {std::tuple{"ORBO_GMouse", 1, EndReason::AlreadyRunning},
          std::tuple{"ORBO_GMouse --if-present -HIDE", 0, EndReason::AlreadyRunningHidden}}) {
        SCOPED_TRACE(commandLine);
        // Assigning a new value keeps the object at its address, so the platform's pointer stays
        // valid, and the count of requests begins again at zero for this pass. The argument false
        // makes this start a later one.
        instance = sim::ScriptedInstance(false);
        EXPECT_FALSE(start(commandLine));
        EXPECT_EQ(instance.showRequestsSent(), showRequests);
        EXPECT_EQ(app->end().reason, reason);
        EXPECT_EQ(exitStatus(reason), 0);
        EXPECT_TRUE(mouse->examinedIndexes().empty());
        EXPECT_FALSE(window.isVisible());
    }
}

TEST_F(MainWindow, ALaterStartShowsAndRestoresTheHiddenWindow) {
    ASSERT_TRUE(start());
    dlg().onCloseButton();
    EXPECT_FALSE(window.isVisible());
    instance.requestShow();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMinimised());
}

// A later `--apply 3` is the window's: its configuration button and Apply, as clicks; before the
// window runs there is nobody to answer.
TEST_F(MainWindow, ALaterApplyChoosesTheConfigurationAndApplies) {
    EXPECT_EQ(instance.requestApply(3), std::nullopt);
    ASSERT_TRUE(start());
    const std::size_t before = mouse->reports().size();
    const auto answer = instance.requestApply(3);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->substr(0, 24), "configuration 3 applied\n");
    EXPECT_FALSE(appliedTextSaysNotSaved(*answer));
    EXPECT_EQ(state.currentConfig, 3);
    EXPECT_EQ(mouse->reports().size(), before + kSettingsReportCount);

    // Files that cannot take it: the mouse still gets it, and the answer says it was not saved,
    // so that the command does not report a success.
    const fs::path config = dir / "skins/config/config.ini";
    fs::remove(config);
    fs::create_directory(config);
    const auto unsaved = instance.requestApply(2);
    ASSERT_TRUE(unsaved);
    EXPECT_EQ(unsaved->substr(0, 45), "configuration 2 sent to the mouse, not saved\n");
    EXPECT_TRUE(appliedTextSaysNotSaved(*unsaved));
    EXPECT_EQ(mouse->reports().size(), before + 2 * kSettingsReportCount);
}

// Which command lines count as the switch is CommandLineTest's; here, what the switch does: the
// program starts in the notification area, or minimised where the desktop has none.
TEST_F(MainWindow, HideSwitchStartsInTheTrayOrMinimised) {
    ASSERT_TRUE(start("/opt/orbo/ORBO_GMouse -HIDE"));
    EXPECT_TRUE(tray.present());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(std::count(window.calls().begin(), window.calls().end(), "show"), 0);
    instance.requestShow(); // the user starts the program from the menu
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMinimised());

    app.reset();
    sim::RecordingWindow noTrayWindow;
    platform.window = noTrayWindow;
    tray.setAvailable(false);
    ASSERT_TRUE(start("/opt/orbo/ORBO_GMouse -HIDE"));
    EXPECT_TRUE(noTrayWindow.isVisible());
    EXPECT_TRUE(noTrayWindow.isMinimised());
}

TEST_F(MainWindow, WithoutTheSwitchTheWindowShowsNormally) {
    // The lower-case spelling is not the switch, so the start is a normal one and the argument is
    // passed over without an error.
    ASSERT_TRUE(start("/opt/orbo/ORBO_GMouse -hide"));
    EXPECT_FALSE(window.isMinimised());
}

TEST_F(MainWindow, CloseHidesToTrayAndTheIconBringsItBack) {
    ASSERT_TRUE(start());
    dlg().onCloseButton();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(tray.present());
    EXPECT_FALSE(window.endResult());

    // The handler must compare the icon's number: the same double click with another number leaves
    // the window hidden.
    tray.notify(TRAY_ICON_ID + 1, TrayMouse::LeftDoubleClick); // not our icon
    EXPECT_FALSE(window.isVisible());
    tray.notify(TRAY_ICON_ID, TrayMouse::Other); // a single click
    EXPECT_FALSE(window.isVisible());
    tray.notify(TRAY_ICON_ID, TrayMouse::LeftDoubleClick);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMinimised());
    EXPECT_TRUE(tray.present());
}

TEST_F(MainWindow, TrayMenuShowsWindowOrExitsTheDriver) {
    ASSERT_TRUE(start());
    dlg().onCloseButton();
    menus.setCursor({300, 200});
    menus.queueChoice(CMD_SHOW_WINDOW);
    tray.notify(TRAY_ICON_ID, TrayMouse::RightUp);
    ASSERT_EQ(menus.shown().size(), 1u);
    EXPECT_EQ(menus.shown()[0].commands,
              (std::vector<int>{CMD_SHOW_WINDOW, CMD_PROGRAM_PROFILES, CMD_EXIT_DRIVER}));
    EXPECT_EQ(menus.shown()[0].at, (Point{300, 200}));
    EXPECT_TRUE(window.isVisible());

    menus.queueChoice(CMD_EXIT_DRIVER);
    tray.notify(TRAY_ICON_ID, TrayMouse::RightUp);
    EXPECT_FALSE(tray.present());
    EXPECT_TRUE(mouse->firmware().driverExited);
    EXPECT_EQ(window.endResult(), 0);
    EXPECT_EQ(app->end().reason, EndReason::Exit);
    EXPECT_EQ(endLine(app->end()), ""); // the user knows why
}

// The window only routes to the program profiles: both menus open their dialog, and every Apply
// (the start-up's, on resume) tells them, so what should run now goes out after it.
TEST_F(MainWindow, ProgramProfilesOpenFromBothMenusAndHearOfEachApply) {
    struct CountingPrograms : ProgramProfiles {
        void applied() override { ++applies; }
        void showDialog() override { ++shown; }
        int applies = 0;
        int shown = 0;
    } programs;
    platform.programs = programs;
    ASSERT_TRUE(start());
    EXPECT_EQ(programs.applies, 1);
    power.fire();
    EXPECT_EQ(programs.applies, 2);

    menus.queueChoice(CMD_PROGRAM_PROFILES);
    tray.notify(TRAY_ICON_ID, TrayMouse::RightUp);
    EXPECT_EQ(programs.shown, 1);
    menus.queueChoice(CMD_PROGRAM_PROFILES);
    dlg().onWindowMenu({10, 10});
    EXPECT_EQ(programs.shown, 2);
    ASSERT_EQ(menus.shown().size(), 2u);
    const std::vector<int>& windowMenu = menus.shown()[1].commands;
    EXPECT_NE(std::find(windowMenu.begin(), windowMenu.end(), CMD_PROGRAM_PROFILES),
              windowMenu.end());
}

TEST_F(MainWindow, WindowMenuOffersTheAboutBox) {
    ASSERT_TRUE(start());
    menus.queueChoice(CMD_ABOUT);
    dlg().onWindowMenu({10, 10});
    EXPECT_EQ(dialogs.aboutBoxes(), (std::vector<std::string>{"About ORBO_GMouse|ORBO_GMouse "
                                                              "Version 1.0"}));
    // Close in the window menu does what the close button does: it hides the window and the
    // program runs on.
    menus.queueChoice(CMD_CLOSE);
    dlg().onWindowMenu({10, 10});
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.endResult());
}

TEST_F(MainWindow, CloseMessageRunsTheExitSequence) {
    ASSERT_TRUE(start());
    // onClose is the request to end, unlike onCloseButton, which hides the window. The two must
    // not be exchanged when handlers are connected.
    dlg().onClose();
    EXPECT_FALSE(tray.present());
    EXPECT_TRUE(mouse->firmware().driverExited);
    EXPECT_EQ(window.endResult(), 0);
    EXPECT_EQ(app->end().reason, EndReason::CloseRequest);
}

TEST_F(MainWindow, PowerEventAppliesTheProfileAgain) {
    ASSERT_TRUE(start());
    // Emptied so that the comparison shows the power event alone. The single entry says that the
    // profile in memory is applied again, without reading settings, skins or macros from the
    // files.
    log.clear();
    power.fire();
    EXPECT_EQ(log, (std::vector<std::string>{"apply"}));
}

TEST_F(MainWindow, RemovalOfTheMouseEndsWithoutTheExitReport) {
    ASSERT_TRUE(start());
    // The change is announced to the window but acted on only when the posted work runs. Without
    // the call below, the check would pass even if the handler ended the program for a foreign
    // device.
    mouse->announce({DeviceChangeKind::Removal, "/dev/hidraw9"}); // some other device
    window.runPosted();
    EXPECT_FALSE(window.endResult());

    mouse->unplug();
    window.runPosted();
    EXPECT_EQ(window.endResult(), 0);
    // The end has its own reason and the result 0. No exit report is expected, as the mouse it
    // would go to is no longer there.
    EXPECT_EQ(app->end().reason, EndReason::Unplugged);
    EXPECT_FALSE(tray.present());
    EXPECT_FALSE(mouse->firmware().driverExited);
}

// The removal may be heard while the mouse's node still takes reports: it is sent none.
TEST_F(MainWindow, RemovalHeardBeforeTheNodeGoesSendsTheMouseNothing) {
    ASSERT_TRUE(start());
    const std::size_t sent = mouse->reports().size();
    mouse->announce({DeviceChangeKind::Removal, state.deviceLink.devicePath});
    window.runPosted();
    EXPECT_EQ(app->end().reason, EndReason::Unplugged);
    EXPECT_EQ(mouse->reports().size(), sent);
    EXPECT_FALSE(mouse->firmware().driverExited);
}

// A missing layout file ends the start-up as a failure that names the file: the first one missing,
// although every missing file is reported.
TEST_F(MainWindow, MissingLayoutFileEndsWithAFailureNamingIt) {
    const fs::path missing = dir / "skins/INI_EN/skin_color_en.ini";
    // Two files go, and both are told in messages of their own. The final line on the terminal
    // names the first of them, so the reason must not be overwritten by the second.
    fs::remove(missing);
    fs::remove(dir / "skins/INI_EN/LBWarning_en.ini");
    EXPECT_FALSE(start());
    EXPECT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(window.endResult(), 1);
    EXPECT_EQ(app->end().reason, EndReason::SkinFileMissing);
    EXPECT_EQ(endLine(app->end()), "ORBO_GMouse: the skin file " + missing.string() + " is missing");
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(tray.present());
}

// A layout file that is there but cannot be read (too big to be one) ends the start-up the same
// way, and says why.
TEST_F(MainWindow, UnreadableLayoutFileEndsWithAFailureSayingWhy) {
    const fs::path oversized = dir / "skins/INI_EN/skin_color_en.ini";
    fs::resize_file(oversized, 100u << 20); // sparse: takes no room
    EXPECT_FALSE(start());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text,
              "找不到配置文件\n" + oversized.string() + ": over the size limit");
    EXPECT_EQ(window.endResult(), 1);
    EXPECT_EQ(endLine(app->end()),
              "ORBO_GMouse: the skin file " + oversized.string() + ": over the size limit");
}

// A Hold macro plays until its button is released; an exit while it plays ends it, its release
// included, before the mouse hears that the driver exits.
TEST_F(MainWindow, ExitReportIsTheLastReportEvenWhileAMacroPlays) {
    const struct {
        const char* name;
        void (*exit)(CORBO_GMouseDlg&);
    } cases[] = {
        {"close request", [](CORBO_GMouseDlg& dlg) { dlg.onClose(); }},
        {"Exit Driver", [](CORBO_GMouseDlg& dlg) { dlg.onCommand(CMD_EXIT_DRIVER); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto mouse = std::make_unique<sim::SimulatedMouse>();
        platform.hid = *mouse;
        AppState state;
        auto app = std::make_unique<CORBO_GMouseApp>(
            state, platform, makePaths(dir.string()), "ORBO_GMouse",
            [&]() -> std::unique_ptr<Workers> { return startWorkers(state, platform); });
        ASSERT_TRUE(app->InitInstance());
        MacroRecord hold;
        hold.mode = MacroModeHold;
        hold.eventCount = 2;
        hold.events[0] = {4, ActionDown};
        hold.events[1] = {4, ActionUp};
        state.macroSet.load(std::span<const MacroRecord>(&hold, 1));
        state.profile.buttonFunction[0] = firstUserMacroFunction;
        const std::size_t applied = mouse->reports().size();
        mouse->pressButton(hwButtonId[0]);
        ASSERT_TRUE(mouse->waitForReports(applied + 2, std::chrono::steady_clock::now() + 20s));

        c.exit(*app->dialog());
        app.reset(); // whatever was still to come has come now
        const auto reports = mouse->reports();
        ASSERT_GT(reports.size(), applied + 2);
        const auto& last = reports.back().bytes;
        EXPECT_EQ(std::vector<std::uint8_t>(last.begin(), last.begin() + 4),
                  (std::vector<std::uint8_t>{FEATURE_REPORT_ID, CMD_DRIVER_EXIT, 0, 0}));
        // Before it, the release of the keys that ends every round.
        const auto& release = reports[reports.size() - 2].bytes;
        EXPECT_EQ(std::vector<std::uint8_t>(release.begin(), release.begin() + 3),
                  (std::vector<std::uint8_t>{FEATURE_REPORT_ID, CMD_KEYBOARD, 0}));
    }
}

// The HID access and its watcher thread outlive the window: once the window is gone, a removal
// must not reach it.
TEST_F(MainWindow, RemovalsAfterTheWindowIsGoneNeverReachIt) {
    ASSERT_TRUE(start());
    EXPECT_TRUE(mouse->watching());
    app.reset();
    // The window's end must also end the watch it had set up, since the watcher would otherwise
    // call into a destroyed object.
    EXPECT_FALSE(mouse->watching());
    mouse->unplug();
    // Runs anything the removal might have posted. The test passes when there is nothing that
    // still uses the window.
    window.runPosted();
}

TEST_F(MainWindow, PointerMovesRepaintOncePerChangedHotId) {
    ASSERT_TRUE(start());
    window.clearCalls();
    // Moving onto a control changes the hot number and paints once. The same point again changes
    // nothing and must not paint, and moving off all controls counts as a change once more.
    dlg().onPointerMove(centreOf(0));
    EXPECT_EQ(window.paints(), 1);
    dlg().onPointerMove(centreOf(0));
    EXPECT_EQ(window.paints(), 1);
    dlg().onPointerMove({-100, -100});
    EXPECT_EQ(window.paints(), 2);
}

TEST_F(MainWindow, PagesCreateAndDestroyTheMacroControls) {
    ASSERT_TRUE(start());
    // Entries 9, 10 and 11 are the tabs for the main, advanced and colour pages. The child
    // controls exist while the advanced page shows and are created in the order compared here.
    click(10);
    EXPECT_EQ(state.pages.currentPage, SkinPage::Advanced);
    EXPECT_EQ(window.children(), (std::vector{ChildControl::RepeatBox, ChildControl::NameBox,
                                              ChildControl::MacroList, ChildControl::EventList}));
    click(11);
    EXPECT_EQ(state.pages.currentPage, SkinPage::Colour);
    EXPECT_TRUE(window.children().empty());
    click(9);
    EXPECT_EQ(state.pages.currentPage, SkinPage::Main);
}

TEST_F(MainWindow, PressOnEmptyBackgroundMovesTheWindow) {
    ASSERT_TRUE(start());
    const Skin& skin = dlg().skin();
    Point empty{0, 0};
    // Walks along the top edge until the point is on no control of any of the three layouts, so
    // the result does not depend on which page shows. The numbers are the counts of entries
    // searched.
    while (hitTest(empty, skin.mainLayout, 149) != NO_HIT ||
           hitTest(empty, skin.colourLayout, 17) != NO_HIT ||
           hitTest(empty, skin.advancedLayout, 37) != NO_HIT)
        ++empty.x;
    click(empty, empty);
    ASSERT_EQ(window.moves().size(), 1u);
    // The press that starts a move must not leave the button marked as down, or a later release
    // would be taken for the end of a click.
    EXPECT_EQ(state.pages.mouseDown, 0);
}

TEST_F(MainWindow, EachConfigurationSelectorChoosesItsConfiguration) {
    ASSERT_TRUE(start());
    for (int config = 5; config >= 1; --config) {
        click(3 + config);
        EXPECT_EQ(state.currentConfig, config) << "selector entry " << 3 + config;
    }
}

// A box shows the skin's name of its function for every code up to 40, the last the skin names.
TEST_F(MainWindow, FunctionBoxesShowTheSkinsNameUpToTheLastNamedCode) {
    ASSERT_TRUE(start());
    const std::string& name = dlg().skin().functionNames[40];
    ASSERT_FALSE(name.empty());
    state.profile.buttonFunction[0] = 40;
    click(TAB_MAIN);
    canvas.clear();
    window.paintPending();
    bool named = false;
    for (const sim::DrawCall& call : canvas.calls())
        named |= call.kind == sim::DrawCall::Kind::DrawText && call.text == name;
    EXPECT_TRUE(named);
}

TEST_F(MainWindow, ReleaseOverAnotherControlRunsThatOne) {
    ASSERT_TRUE(start());
    const std::string before = config();
    // The control under the release decides, not the one under the press. Entry 3 + n is
    // configuration n, so entry 6 is configuration 3, and an unchanged file shows that Save did
    // not run.
    click(centreOf(0), centreOf(6)); // pressed on save, released on configuration 3
    EXPECT_EQ(state.currentConfig, 3);
    EXPECT_EQ(config(), before) << "save ran";
}

TEST_F(MainWindow, SaveWritesTheConfigurationButNotTheCurrentNumber) {
    ASSERT_TRUE(start());
    click(6); // configuration 3
    const std::string before = config();
    // Changes the profile directly, so the save has something to write that differs from the
    // shipped section.
    state.profile.fireInterval = 123;
    click(0);
    const std::string after = config();
    EXPECT_NE(after, before);
    // Configuration 3 is the chosen one, but its number is not stored by Save: the file still
    // names 1, and a restart would come up with that.
    EXPECT_NE(after.find("CurConfig=1"), std::string::npos);
    IniFileStore store;
    EXPECT_EQ(
        store.readValue((dir / "skins/config/config.ini").string(), "Config3", "FIRE_TIME", 10),
        "123");
}

TEST_F(MainWindow, CancelledResetChangesNothing) {
    ASSERT_TRUE(start());
    const std::string before = config();
    // The answer is queued first, because the question is asked and answered inside the click.
    // Reset asks before it touches anything, so the file must be the same byte for byte.
    dialogs.queueAnswer(MessageBoxResult::Cancel);
    click(16);
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_EQ(dialogs.messages().back().text, "Whether to recover");
    EXPECT_EQ(dialogs.messages().back().style, MessageBoxStyle::OkCancelQuestion);
    EXPECT_EQ(config(), before);
}

TEST_F(MainWindow, ExportThenImportGivesBackTheProfile) {
    ASSERT_TRUE(start());
    fs::create_directory(dir / "exchange");
    const std::string exported = (dir / "exchange/exported.ini").string();
    state.profile.fireInterval = 77;
    dialogs.queueFile(exported);
    click(15);
    ASSERT_TRUE(fs::exists(exported));

    state.profile.fireInterval = 5;
    dialogs.queueFile(exported);
    click(14);
    EXPECT_EQ(state.profile.fireInterval, 77);

    const auto asked = dialogs.fileDialogs();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].filter, "All Files(*.ini)|*.ini||");
    EXPECT_EQ(asked[0].defaultExtension, "ini");
    EXPECT_TRUE(asked[0].confirmOverwrite);
    EXPECT_EQ(asked[0].initialFolder, dir.string());
    EXPECT_EQ(asked[1].defaultExtension, "");
    // The folder used last, kept beside the user's files for the next start.
    EXPECT_EQ(asked[1].initialFolder, (dir / "exchange").string());
    EXPECT_EQ(IniFileStore().readValue((dir / "dialogs.ini").string(), "FileDialogs", "LastFolder",
                                       4096),
              (dir / "exchange").string());

    dialogs.queueFile(std::nullopt); // a cancelled import changes nothing
    state.profile.fireInterval = 9;
    click(14);
    EXPECT_EQ(state.profile.fireInterval, 9);
}

TEST_F(MainWindow, MacroPageFollowsTheMacrosAndCommitsTheRepeatBoxBeforeEveryApply) {
    ASSERT_TRUE(start());
    click(10);
    // Setting the text alone adds nothing; Enter in the name box is what creates the macro and
    // puts its name in the list.
    window.edit(ChildControl::NameBox)->setText("Fire");
    window.childClient()->onEnter(ChildControl::NameBox);
    ASSERT_EQ(window.list(ChildControl::MacroList)->lines, std::vector<std::string>{"Fire"});
    // The button's press acts; the page's layout places it.
    const LayoutEntry& repeat = dlg().skin().advancedLayout[MACRO_REPEAT_TOGGLE];
    click(Point{repeat.x + 1, repeat.y + 1}, Point{repeat.x + 1, repeat.y + 1});
    ASSERT_EQ(state.macroSet.snapshot(0).mode, MacroModeRepeatCount);

    sim::RecordingEditBox& box = *window.edit(ChildControl::RepeatBox);
    box.setText("7");
    // No key and no loss of focus has ended the typing in the repeat box, so its value is still
    // just text. Any apply has to take it over first, and the power event is the one least tied to
    // the page.
    power.fire();
    EXPECT_EQ(state.macroSet.snapshot(0).repeatCount.get(), 7);
    // Zero repeats is not a valid count. The apply raises it to 1 and writes the 1 back into the
    // box, so the page and the macro agree.
    box.setText("0");
    click(3); // the common Apply
    EXPECT_EQ(state.macroSet.snapshot(0).repeatCount.get(), 1);
    EXPECT_EQ(box.text(), "1");

    // Each language has its own macro file. The list empties with the switch, and "Fire" returns
    // with English because the applies above saved it there.
    click(17); // the second language has its own, empty, macro file
    EXPECT_TRUE(window.list(ChildControl::MacroList)->lines.empty());
    EXPECT_EQ(window.list(ChildControl::MacroList)->font, SECOND_LANGUAGE_FONT);
    EXPECT_EQ(dlg().macroPage().eventMenu().records().at(1).text, "項目前に差し込む       ");
    click(18);
    EXPECT_EQ(window.list(ChildControl::MacroList)->lines, std::vector<std::string>{"Fire"});
}

// Every control that replaces the macros first ends a running recording in the macros it records
// into: neither the keys typed after it nor a stop reach the macros that came in, and the keyboard
// is given back.
TEST_F(MainWindow, ARecordingEndsBeforeAnythingReplacesTheMacros) {
    // Three macros with one event each, wherever a control takes macros from.
    MacroSet three;
    for (const char* name : {"x0", "x1", "x2"}) {
        const int slot = three.addMacro(name).index;
        // Changes go through edit, which hands out the record inside the set; snapshot gives back
        // a record to compare with.
        three.edit(slot, [](MacroRecord& r) { r.events[r.eventCount++] = {0x10, ActionDown}; });
    }
    IniFileStore store;
    const std::string configPath = (dir / "skins/config/config.ini").string();
    const std::string exchange = (dir / "exchange.ini").string();
    for (const char* file : {"Macro_EN.dat", "Macro_CN.dat", "three.dat"})
        writeMacroFile(store, (dir / file).string(), MacroFileSection, three);
    for (int n = 1; n <= 6; ++n)
        writeMacroFile(store, configPath, "Config" + std::to_string(n), three);
    // Import reads its data from the section Config7, so the exchange file needs a whole profile
    // there as well as the macros.
    store.writeValues(exchange, profileWrites("Config7", Profile{}));
    writeMacroFile(store, exchange, "Config7", three);
    ASSERT_TRUE(start());

    struct Case {
        const char* control;
        std::function<void()> use;
    };
    // The cases run one after another in the same program, so each starts from what the one before
    // left. Every source of macros holds the same three, which makes the final comparison the same
    // for each case.
    const std::vector<Case> cases{
        {"macro load",
         [&] {
             dialogs.queueFile((dir / "three.dat").string());
             click(dlg().skin().advancedLayout[MACRO_LOAD]);
         }},
        {"import",
         [&] {
             dialogs.queueFile(exchange);
             click(14);
         }},
        {"reset", [&] { click(16); }}, // answered OK
        {"second language", [&] { click(17); }},
        {"English", [&] { click(18); }},
        {"configuration 2", [&] { click(5); }},
        {"hide with the applied profile", [&] { click(2); }},
    };
    for (const Case& c : cases) {
        click(10);
        // Picks the middle macro. Selecting a line in the recording list does not tell the page,
        // so the notification is sent by hand.
        window.list(ChildControl::MacroList)->selectLine(1);
        window.childClient()->onSelectionChange(ChildControl::MacroList);
        click(dlg().skin().advancedLayout[MACRO_RECORD]);
        ASSERT_TRUE(state.recording) << c.control;
        ASSERT_TRUE(capture.held);
        // Goes into the recording and changes the second macro, so the macros now differ from the
        // three that the control is about to bring in.
        capture.filter(KEY_DOWN, 'A');
        capture.filter(KEY_UP, 'A');

        c.use();
        EXPECT_FALSE(state.recording) << c.control;
        EXPECT_FALSE(capture.held) << c.control;
        // Typed after the control has replaced the macros. With the recording ended, this key has
        // no macro to go to.
        capture.filter(KEY_DOWN, 'B');
        capture.filter(KEY_UP, 'B');
        ASSERT_EQ(state.macroSet.userMacroCount(), 3) << c.control;
        // Compares all three macros in their encoded form. A recording that stopped too late would
        // leave an A or a B in the second one and show up as a different string.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(encodeMacroValue(state.macroSet.snapshot(i)),
                      encodeMacroValue(three.snapshot(i)))
                << c.control << ", macro " << i;
    }
}

// Leaving the macro page ends a delay being typed as a loss of focus does.
TEST_F(MainWindow, ADelayBeingTypedIsKeptWhenThePageGoes) {
    ASSERT_TRUE(start());
    // One macro with two events gives a list of three lines, because the delay between the events
    // has a line of its own.
    state.macroSet.load(std::vector{
        test::recordWith(0, 1, {{0x04, ActionDown, 20}, {0x04, ActionUp, 40}})});
    for (const int tab : {9, 11}) {
        click(10);
        sim::RecordingListBox& events = *window.list(ChildControl::EventList);
        ASSERT_EQ(events.lines.size(), 3u);
        menus.queueChoice(CMD_MODIFY_DELAY);
        // One line height plus three pixels below the top is inside the second line, which is the
        // first delay. The queued choice opens the editor on it.
        window.childClient()->onRightUp(
            ChildControl::EventList,
            {events.screenRect.x + 5, events.screenRect.y + sim::RecordingListBox::LINE_HEIGHT + 3});
        ASSERT_TRUE(events.editorOpen());
        // The two passes type 509 and 511. With one value for both, the second pass would find the
        // first one's result and prove nothing.
        const std::uint16_t typed = 500 + tab;
        events.editor = std::to_string(typed);
        click(tab);
        EXPECT_EQ(state.macroSet.snapshot(0).delays[0].get(), typed) << "tab " << tab;
    }
}

TEST_F(MainWindow, LanguageSwitchReloadsSkinsMenusAndTitle) {
    ASSERT_TRUE(start());
    EXPECT_EQ(dialogs.textsLanguage(), UiLanguage::English);
    const std::string englishText = dlg().skin().mainLayout[0].text;
    log.clear();
    click(17);
    EXPECT_EQ(log, (std::vector<std::string>{"skins", "macros"}));
    EXPECT_EQ(state.uiLanguage.load(), UiLanguage::Second);
    EXPECT_EQ(dialogs.textsLanguage(), UiLanguage::Second) << "the dialogs' own buttons follow";
    EXPECT_EQ(dlg().trayMenu().records()[3].text, "終了");
    EXPECT_EQ(window.title(), MAIN_WINDOW_TITLE);
    IniFileStore store;
    EXPECT_EQ(store.readValue((dir / "skins/config/config.ini").string(), "Init", "VER_SEL", 5),
              "0");
    click(18);
    EXPECT_EQ(state.uiLanguage.load(), UiLanguage::English);
    EXPECT_EQ(dialogs.textsLanguage(), UiLanguage::English);
    EXPECT_EQ(dlg().skin().mainLayout[0].text, englishText);
    EXPECT_EQ(dlg().trayMenu().records()[3].text, "Exit Driver");
}

TEST_F(MainWindow, WindowControlsAndWebPage) {
    ASSERT_TRUE(start());
    click(19);
    EXPECT_EQ(shell.urls(), (std::vector<std::string>{ORBO_WEB_PAGE}));
    EXPECT_TRUE(dialogs.messages().empty());
    click(12);
    EXPECT_TRUE(window.isMinimised());
    // The pointer was on the minimise button. Its hot number is cleared with the click, or the
    // button would still be lit when the window comes back.
    EXPECT_EQ(state.pages.mainHotId, NO_HIT);
    window.restore();
    click(13);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(tray.present());
}

TEST_F(MainWindow, SettingsEditedOnThePagesReachTheMouseAndTheFile) {
    ASSERT_TRUE(start());
    const Skin& skin = dlg().skin();
    // The step cells begin at entry 66 with twelve to a level, so level 3, step 0 is 66 + 12 * 3 +
    // 0 = 102.
    click(skin.mainLayout[102]); // step 0 of level 3
    EXPECT_EQ(state.profile.dpiStep[3], 0);
    click(TAB_ADVANCED);
    click(skin.advancedLayout[34]); // USB speed 0
    click(skin.advancedLayout[31]); // rapid fire + 1 ms
    click(TAB_COLOUR);
    click(skin.colourLayout[4]); // lighting colour 4 leaves the cycle
    click(skin.colourLayout[7]); // mode 0
    click(skin.colourLayout[11]); // fastest speed

    // Until here the edits are in the profile in memory. This one click sends them to the mouse
    // and writes them to the file.
    click(3); // apply
    const sim::FirmwareState& fw = mouse->firmware();
    // The device's code is not the profile's number: step 0 arrives as 1.
    EXPECT_EQ(fw.dpiLevels[3].stepCode, 1);
    // Seven colours are the bits of 7F. Taking out bit 4, which is 10 in hexadecimal, leaves 6F or
    // 111 in decimal, the text that the file is checked for below.
    EXPECT_EQ(fw.ledColourMask, 0x7F & ~(1 << 4));
    IniFileStore store;
    const std::string path = (dir / "skins/config/config.ini").string();
    // The profile goes into the current configuration and also into Config6, so both sections must
    // hold the same values.
    for (const char* section : {"Config1", "Config6"}) {
        EXPECT_EQ(store.readValue(path, section, "DPI_SET3", 5), "0") << section;
        EXPECT_EQ(store.readValue(path, section, "USB_SPEED", 5), "0") << section;
        EXPECT_EQ(store.readValue(path, section, "FIRE_TIME", 5), "51") << section;
        EXPECT_EQ(store.readValue(path, section, "CYC_7COL_EN", 5), "111") << section;
        EXPECT_EQ(store.readValue(path, section, "LED_TYPE", 5), "0") << section;
        EXPECT_EQ(store.readValue(path, section, "LED_CYC_TIME", 5), "5") << section;
    }
}

TEST_F(MainWindow, RapidFireSliderFollowsADragAndHeldPlusRepeats) {
    ASSERT_TRUE(start());
    click(10); // the advanced page
    auto interval = [&] { return static_cast<int>(state.profile.fireInterval); };
    const LayoutEntry& slider = dlg().skin().advancedLayout[30];
    const int y = slider.y + slider.height / 2;
    dlg().onPointerMove({slider.x, y});
    // Sets the value from the place of the press at once, and the left edge is 0. From here on the
    // slider follows the pointer until the button is let go.
    dlg().onLeftDown({slider.x, y});
    EXPECT_EQ(interval(), 0);
    const int paints = window.paints();
    dlg().onPointerMove({slider.x + slider.width / 2, y + 40}); // below it, still held
    // The value is the distance from the left edge times 300, divided by the width, without a
    // remainder. With a width of 150, the middle gives 75 * 300 / 150 = 150. The height of the
    // pointer does not matter during the drag.
    EXPECT_EQ(interval(), slider.width / 2 * 300 / slider.width);
    EXPECT_GT(window.paints(), paints);
    dlg().onPointerMove({slider.x + slider.width + 50, y}); // past its end
    // Past the end the pointer counts as being on the last pixel, so the slider stays just short
    // of 300: with a width of 150 it gives 149 * 300 / 150 = 298.
    EXPECT_EQ(interval(), (slider.width - 1) * 300 / slider.width);
    dlg().onLeftUp({slider.x + slider.width + 50, y});
    dlg().onPointerMove({slider.x, y});
    EXPECT_EQ(interval(), (slider.width - 1) * 300 / slider.width) << "the release ended it";

    const Point plus = centreOf(dlg().skin().advancedLayout[31]);
    state.profile.fireInterval = 100;
    dlg().onPointerMove(plus);
    dlg().onLeftDown(plus);
    // The press steps once at once. The first repeat comes after the longer delay, tested one
    // millisecond to either side, and later ones follow at the shorter interval: three of them
    // lead from 102 to 105.
    EXPECT_EQ(interval(), 101);
    window.advanceClock(kRepeatDelay - 1ms);
    EXPECT_EQ(interval(), 101);
    window.advanceClock(1ms);
    EXPECT_EQ(interval(), 102);
    window.advanceClock(kRepeatInterval * 3);
    EXPECT_EQ(interval(), 105);
    dlg().onPointerMove({slider.x, y}); // off the button: the repeat waits
    window.advanceClock(kRepeatInterval * 3);
    EXPECT_EQ(interval(), 105);
    // The button is still held, so coming back resumes the repeat with the next interval. It needs
    // no new press and does not catch up on the time spent outside.
    dlg().onPointerMove(plus);
    window.advanceClock(kRepeatInterval);
    EXPECT_EQ(interval(), 106);
    dlg().onLeftUp(plus);
    // Ten seconds would be many intervals: a repeat that survived the release could not stay
    // hidden.
    window.advanceClock(10s);
    EXPECT_EQ(interval(), 106);
}

TEST_F(MainWindow, ToolTipsTellTheValuesInTheUiLanguage) {
    ASSERT_TRUE(start());
    const Skin& skin = dlg().skin();
    dlg().onPointerMove(centreOf(66 + 12 * 2 + 3)); // level 2, step 3
    EXPECT_EQ(window.toolTip(), std::to_string(dpiStepValue(3)) + " DPI");
    // The tip belongs to the rectangle of its control, so the window system can take it away when
    // the pointer leaves that cell.
    EXPECT_EQ(window.toolTipArea(), skin.mainLayout[66 + 12 * 2 + 3].rect());
    dlg().onPointerMove(centreOf(0));
    EXPECT_EQ(window.toolTip(), "") << "nothing to count on Save";

    click(10); // the advanced page
    const LayoutEntry& slider = skin.advancedLayout[30];
    dlg().onPointerMove({slider.x + slider.width / 2, slider.y + 2});
    // Without a press the tip tells the value the slider would take at the pointer, by the same
    // formula as a drag. The profile is not changed.
    EXPECT_EQ(window.toolTip(), std::to_string(slider.width / 2 * 300 / slider.width) + " ms");
    dlg().onPointerMove(centreOf(skin.advancedLayout[8 + 4]));
    EXPECT_EQ(window.toolTip(), "Pointer speed 8 / 20");
    // One line is spoken of in the singular, so the text is chosen by the count.
    dlg().onPointerMove(centreOf(skin.advancedLayout[18]));
    EXPECT_EQ(window.toolTip(), "1 line per wheel notch");
    dlg().onPointerLeave();
    EXPECT_EQ(window.toolTip(), "");

    click(17); // the second language
    dlg().onPointerMove(centreOf(dlg().skin().advancedLayout[8 + 4]));
    EXPECT_EQ(window.toolTip(), "ポインター速度 8 / 20");
}

TEST_F(MainWindow, ColourChooserOfASwatchRepaintsEvenWhenCancelled) {
    ASSERT_TRUE(start());
    const Profile before = state.profile;
    // An empty queue makes the chooser answer as cancelled, and the profile must equal its copy in
    // full.
    click(44); // level 3's swatch; nothing queued: the user cancels
    EXPECT_EQ(dialogs.colourDialogs(), (std::vector<Rgb>{{0, 0, 0}}));
    EXPECT_EQ(state.profile, before);
    window.clearCalls();
    dialogs.queueColour(Rgb{255, 255, 255});
    // The chooser opens on the press, so no release is needed. White is stored as the default
    // colour value, the same as for a colour never set.
    dlg().onLeftDown(centreOf(44));
    EXPECT_EQ(state.profile.dpiColour[3], (DpiColour{}));
    ASSERT_FALSE(window.calls().empty());
    // The repaint has to be asked for after the chooser has closed, so it must be the last call
    // recorded.
    EXPECT_EQ(window.calls().back(), "invalidate");
}

TEST_F(MainWindow, LightingPreviewRunsOnlyWhileTheColourPageShows) {
    ASSERT_TRUE(start());
    EXPECT_EQ(window.pendingTimers(), 0u);
    click(TAB_COLOUR);
    // One timer drives the preview. Hiding the window or leaving the page must cancel it, or the
    // program would keep repainting what nobody sees.
    EXPECT_EQ(window.pendingTimers(), 1u);
    window.clearCalls();
    window.advanceClock(std::chrono::milliseconds(800)); // the shipped profile's speed
    // One period brings exactly one repaint request, and the timer sets itself again for the next.
    EXPECT_EQ(window.calls(), (std::vector<std::string>{"invalidate"}));
    dlg().onCloseButton(); // hidden to the tray
    EXPECT_EQ(window.pendingTimers(), 0u);
    tray.notify(TRAY_ICON_ID, TrayMouse::LeftDoubleClick);
    EXPECT_EQ(window.pendingTimers(), 1u);
    click(TAB_ADVANCED);
    EXPECT_EQ(window.pendingTimers(), 0u);
    click(TAB_COLOUR);
    click(TAB_MAIN);
    EXPECT_EQ(window.pendingTimers(), 0u);
}

// Function pickers with 29-pixel rows, for a window at (50, 60) on the screen, every slot but
// slot 0 free of the primary click.
class MainWindowPickers : public MainWindow {
protected:
    void SetUp() override {
        MainWindow::SetUp();
        // A skip in the base class returns from that function only. Without this check the set-up
        // would go on and fail where it should be skipped.
        if (IsSkipped())
            return;
        // The heights are whole rows of 29 pixels: 290 is ten rows and 348 is twelve. The clicks
        // below are computed from that row height.
        images.put((dir / "skins/menu_mask.jpg").string(),
                   sim::FakeImages::filled(200, 290, {0, 0, 0}));
        images.put((dir / "skins/advanced menu_mask.jpg").string(),
                   sim::FakeImages::filled(200, 348, {0, 0, 0}));
        popups.setMainWindowOrigin({50, 60});
        ASSERT_TRUE(start());
        // Set after the start, which loads the stored profile. The entries are for slots 0 to 6 in
        // turn, and the tests rely on them: slot 4, for example, has function 4.
        for (int slot = 0; slot < 7; ++slot)
            state.profile.buttonFunction[slot] = std::array{1, 2, 3, 5, 4, 16, 15}[slot];
    }

    // Gives the bottom-left corner of a box on the screen by adding the window's origin. A box at
    // (100, 80) with a height of 20 gives (150, 160).
    Point under(int entry) {
        const LayoutEntry& box = dlg().skin().mainLayout[entry];
        return {box.x + 50, box.y + box.height + 60};
    }
    // The popup opened first is the picker; a group opened from it comes second. Null means that
    // none is open.
    sim::PopupRecord* picker() {
        const auto open = popups.openPopups();
        return open.empty() ? nullptr : open.front();
    }
    // Searches the recorded drawing for the lit image placed exactly on this label. It sees
    // whatever was drawn since the canvas was last cleared, so callers clear it and paint first.
    bool litFromOver(int entry) {
        for (const sim::DrawCall& call : canvas.calls())
            if (call.imagePath.ends_with("main_over.jpg") &&
                call.rect == dlg().skin().mainLayout[entry].rect())
                return true;
        return false;
    }
};

TEST_F(MainWindowPickers, FunctionBoxOpensItsPickerAndAnotherBoxMovesIt) {
    // Box 20 + n belongs to slot n, and its label is entry 138 + n: box 21 opens slot 1, whose
    // label is 139.
    click(21);
    ASSERT_NE(picker(), nullptr);
    EXPECT_EQ(picker()->position, under(21));
    EXPECT_EQ(dlg().functionPicker().openSlot(), 1);

    // The pointer goes over the picker, off the window: the box's label stays lit.
    dlg().onPointerLeave();
    // Clearing, invalidating and painting give one complete fresh frame, so calls from earlier
    // frames cannot answer the question.
    canvas.clear();
    window.invalidate();
    window.paintPending();
    EXPECT_TRUE(litFromOver(139));
    EXPECT_FALSE(litFromOver(140));

    // Over the window, only the hovered box's label is lit.
    dlg().onPointerMove(centreOf(24));
    canvas.clear();
    window.invalidate();
    window.paintPending();
    EXPECT_TRUE(litFromOver(142));
    EXPECT_FALSE(litFromOver(139));

    click(22);
    // The list of all popups keeps the destroyed ones, while openPopups leaves them out. The first
    // picker has really been closed and replaced by another, not moved.
    EXPECT_TRUE(popups.popups().front()->destroyed);
    ASSERT_EQ(popups.openPopups().size(), 1u);
    EXPECT_EQ(picker()->position, under(22));
    canvas.clear();
    window.invalidate();
    window.paintPending();
    EXPECT_FALSE(litFromOver(139));
}

// The press on the box opens the picker; the button is held onto a row and let go there. The
// window system keeps the pointer with the main window, which hands it to the picker.
TEST_F(MainWindowPickers, DraggingFromTheBoxChoosesInThePicker) {
    dlg().onPointerMove(centreOf(23));
    dlg().onLeftDown(centreOf(23));
    ASSERT_NE(picker(), nullptr);
    // Starts from the picker's corner on the screen, takes off the window's origin and goes 100 to
    // the right. A height of 29 + 14 = 43 is the middle of the second row, and rows are counted
    // from 1 here.
    const Point row2{under(23).x - 50 + 100, under(23).y - 60 + 29 + 14}; // window coordinates
    dlg().onPointerMove(row2);
    EXPECT_EQ(state.popups.pickerHotRow, 2);
    EXPECT_EQ(state.pages.mainHotId, NO_HIT) << "the pointer is off the window, on the picker";
    canvas.clear();
    window.invalidate();
    window.paintPending();
    EXPECT_TRUE(litFromOver(141)) << "the open picker's label";
    dlg().onLeftUp(row2);
    EXPECT_EQ(state.profile.buttonFunction[3], 2);
    // The picker is closed by posted work and not inside its own release handler, so it is still
    // open until this runs.
    window.runPosted();
    EXPECT_TRUE(popups.openPopups().empty());
}

TEST_F(MainWindowPickers, PickersCloseWhenTheWindowGoesOrThePageChanges) {
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"hide button", [&] { click(13); }},
        {"minimise button", [&] { click(12); }},
        {"window menu minimise", [&] { dlg().onSysCommand(SysCommand::Minimise); }},
        {"window manager close", [&] { dlg().onCloseButton(); }},
        {"advanced tab", [&] { click(10); }},
        {"colour tab", [&] { click(11); }},
    };
    for (const auto& [what, act] : ways) {
        click(23);
        // 7 * 29 + 5 = 208 lies in the eighth row, which opens its group on hovering. Each way of
        // closing has to take both popups away.
        picker()->move({100, 7 * 29 + 5}); // opens the multimedia group too
        ASSERT_EQ(popups.openPopups().size(), 2u) << what;
        act();
        EXPECT_TRUE(popups.openPopups().empty()) << what;
        // Undoes whichever way was tried: minimised, hidden or on another page. The next pass
        // needs the main page on a visible window.
        window.restore();
        window.show();
        click(9);
    }
}

TEST_F(MainWindowPickers, ChosenFunctionShowsInItsBoxAndReachesTheMouseOnApply) {
    click(23);
    picker()->move({100, 7 * 29 + 5});
    sim::PopupRecord* group = popups.openPopups().at(1);
    // 2 * 29 + 5 = 63 is in the third row of the group, and choosing it stores function 23 in slot
    // 3.
    group->press({100, 2 * 29 + 5});
    group->release({100, 2 * 29 + 5});
    window.runPosted();
    EXPECT_TRUE(popups.openPopups().empty());
    EXPECT_EQ(state.profile.buttonFunction[3], 23);

    canvas.clear();
    // No invalidate here, unlike in the other tests: the choice itself must have asked for the
    // repaint, or nothing would be drawn and the name not found.
    window.paintPending();
    bool named = false;
    for (const sim::DrawCall& call : canvas.calls())
        named |= call.kind == sim::DrawCall::Kind::DrawText &&
                 call.text == dlg().skin().functionNames[23];
    EXPECT_TRUE(named) << "the box shows the new function";

    click(3);
    // The choice alone changes the profile; the apply sends it. The device numbers buttons and
    // functions in its own way, so both sides go through the tables.
    EXPECT_EQ(mouse->firmware().buttonFunctions[hwButtonId[3]],
              buttonFunctionInfo(23).deviceFunction);
}

TEST_F(MainWindow, WebPageWithoutABrowserGivesTheAddress) {
    ASSERT_TRUE(start());
    // The shell now refuses to open the address. The user is then given it in a message to copy,
    // so the click is never without effect.
    shell.setUrlHandler(false);
    click(19);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_NE(dialogs.messages()[0].text.find(ORBO_WEB_PAGE), std::string::npos);
    EXPECT_EQ(dialogs.messages()[0].style, MessageBoxStyle::Ok);
}

TEST_F(MainWindow, LeavingTheWindowRepaintsTheLitControl) {
    ASSERT_TRUE(start());
    dlg().onPointerMove(centreOf(0));
    ASSERT_EQ(state.pages.mainHotId, 0);
    window.clearCalls();
    const int paints = window.paints();
    dlg().onPointerLeave();
    EXPECT_EQ(state.pages.mainHotId, NO_HIT);
    // The window is updated right after it is invalidated, so the control goes dark at once
    // instead of with the next repaint that happens to come.
    EXPECT_EQ(window.calls(), (std::vector<std::string>{"invalidate", "update", "paint"}));
    EXPECT_EQ(window.paints(), paints + 1);
    // Leaving again has nothing left to unlight.
    dlg().onPointerLeave();
    EXPECT_EQ(window.paints(), paints + 1);
}

// The keyboard alone: Tab to a control, the keys of its group, Space or Enter to act.
class MainWindowKeys : public MainWindowPickers {
protected:
    void key(Key k) { dlg().onKey(k); }
    // Tabs until the focus is on `stop`; false when a whole round of the page never reaches it.
    bool tabTo(FocusStop stop, Key tab = Key::Tab) {
        // Looks before it presses, so a focus already on the stop needs no key. The limit of 80
        // keeps a stop that cannot be reached from looping forever.
        for (int i = 0; i < 80; ++i) {
            if (state.pages.focus == stop)
                return true;
            key(tab);
        }
        return false;
    }
    // Presses Tab once to get a starting stop and collects stops until that one comes round again.
    // The focus is then back on the first entry of the result, which the callers build on. The
    // limit of 100 ends a round that never closes.
    std::vector<FocusStop> tabRound() {
        std::vector<FocusStop> seen;
        key(Key::Tab);
        const FocusStop first = state.pages.focus;
        do {
            seen.push_back(state.pages.focus);
            key(Key::Tab);
        } while (state.pages.focus != first && seen.size() < 100);
        return seen;
    }
    // The ring is a frame two pixels outside the control on each side: a control at (10, 10) of 20
    // by 8 has its ring at (8, 8) with 24 by 12.
    bool ringAround(Rect r) {
        canvas.clear();
        window.invalidate();
        window.paintPending();
        for (const sim::DrawCall& call : canvas.calls())
            if (call.kind == sim::DrawCall::Kind::FrameRect &&
                call.rect == Rect{r.x - 2, r.y - 2, r.width + 4, r.height + 4})
                return true;
        return false;
    }
};

TEST_F(MainWindowKeys, KeyboardAloneRemapsAButtonAndApplies) {
    const Skin& skin = dlg().skin();
    ASSERT_TRUE(tabTo({FocusLayer::Main, 24}));
    EXPECT_TRUE(ringAround(skin.mainLayout[24].rect())) << "the focus ring shows on the box";
    key(Key::Enter);
    ASSERT_NE(picker(), nullptr);
    // Slot 4 was given function 4 in the set-up, so the picker opens with row 4 lit. One step down
    // and Enter then choose function 5.
    EXPECT_EQ(state.popups.pickerHotRow, 4) << "the picker opens on the slot's function";
    key(Key::Down);
    key(Key::Enter);
    window.runPosted();
    EXPECT_TRUE(popups.openPopups().empty());
    EXPECT_EQ(state.profile.buttonFunction[4], 5);

    ASSERT_TRUE(tabTo({FocusLayer::Main, 3}));
    key(Key::Space);
    EXPECT_EQ(mouse->firmware().buttonFunctions[hwButtonId[4]],
              buttonFunctionInfo(5).deviceFunction);

    // A press of the pointer hides the ring; the next key brings it back where it was.
    click(0);
    EXPECT_FALSE(ringAround(skin.mainLayout[3].rect()));
    // The click went to entry 0, yet the focus stayed on entry 3. Tab therefore goes on to entry
    // 2, and the ring is seen again there.
    key(Key::Tab);
    EXPECT_TRUE(ringAround(skin.mainLayout[2].rect()));
}

// Each page's Tab round spelled out in the reading order the README gives: the top row (page
// tabs, languages, window buttons), the profiles column, the page, then SAVE, APPLY, OK. A group
// of choices is entered at its current one. Entry numbers are those of the shipped layouts.
namespace tabStop {
constexpr FocusStop main(int id) {
    return {FocusLayer::Main, id};
}
constexpr FocusStop macros(int id) {
    return {FocusLayer::Advanced, id};
}
constexpr FocusStop lighting(int id) {
    return {FocusLayer::Colour, id};
}
constexpr FocusStop SAVE = main(0), OK = main(2), APPLY = main(3), PROFILE_1 = main(4),
                    MINIMISE = main(12), IMPORT = main(14), EXPORT = main(15), RESET = main(16),
                    JP = main(17), EN = main(18), WEBSITE = main(19);
} // namespace tabStop

struct TabRoundCase {
    const char* what;
    int pageTab;
    std::function<void(Profile&)> edit; // the state the round is walked in, from the shipped one
    std::function<std::vector<FocusStop>(const Profile&)> page; // the page's own stops
};

std::vector<FocusStop> mainPageRound(const Profile& p) {
    using namespace mainEntry;
    std::vector<FocusStop> round;
    for (int slot = 0; slot < kButtonSlots; ++slot)
        round.push_back(tabStop::main(SLOT_BOX_FIRST + slot));
    round.push_back(tabStop::main(WHEEL_FIRST + (p.wheelStatus != 0 ? 1 : 0)));
    round.push_back(tabStop::main(marker(p.dpiLevel)));
    for (int level = 0; level < kDpiLevels; ++level)
        for (int id : {enableBox(level), swatch(level), stepCell(level, p.dpiStep[level])})
            round.push_back(tabStop::main(id));
    return round;
}

std::vector<FocusStop> macroPageRound(const Profile& p) {
    using namespace advancedEntry;
    std::vector<FocusStop> round;
    for (ChildControl child : {ChildControl::MacroList, ChildControl::EventList,
                               ChildControl::NameBox, ChildControl::RepeatBox})
        round.push_back(childStop(child));
    // LOAD, SAVE, ADD, DELETE, RECORD, APPLY, REPEAT, HOLD.
    for (int button = 0; button < 8; ++button)
        round.push_back(tabStop::macros(button));
    for (int id : {POINTER_FIRST + p.pointerSpeed, WHEEL_SPEED_FIRST + p.wheelSpeed,
                   USB_FIRST + p.usbSpeed, SLIDER, MINUS, PLUS})
        round.push_back(tabStop::macros(id));
    return round;
}

std::vector<FocusStop> lightingPageRound(const Profile& p) {
    using namespace colourEntry;
    // The steady modes offer only the fastest speed.
    return {tabStop::lighting(COLOUR_FIRST), tabStop::lighting(mode(p.ledMode)),
            tabStop::lighting(speed(p.ledMode < 2 ? p.ledCycleTime : 5))};
}

TEST_F(MainWindowKeys, TabWalksEachPageInReadingOrderAndThroughTheMacroControls) {
    const auto shipped = [](Profile&) {};
    const TabRoundCase cases[] = {
        {"buttons page", TAB_MAIN, shipped, mainPageRound},
        {"macros page", TAB_ADVANCED, shipped, macroPageRound},
        {"lighting page", TAB_COLOUR, shipped, lightingPageRound},
    };
    for (const TabRoundCase& c : cases) {
        SCOPED_TRACE(c.what);
        click(c.pageTab);
        c.edit(state.profile);
        state.pages.focus = NO_FOCUS;
        const Profile& p = state.profile;
        std::vector<FocusStop> wanted = {
            tabStop::main(c.pageTab),
            state.uiLanguage == UiLanguage::English ? tabStop::EN : tabStop::JP,
            tabStop::MINIMISE,
            tabStop::main(tabStop::PROFILE_1.id + state.currentConfig - 1),
            tabStop::IMPORT,
            tabStop::EXPORT,
            tabStop::RESET,
            tabStop::WEBSITE};
        std::ranges::copy(c.page(p), std::back_inserter(wanted));
        std::ranges::copy(std::vector{tabStop::SAVE, tabStop::APPLY, tabStop::OK},
                          std::back_inserter(wanted));
        EXPECT_EQ(tabRound(), wanted);
        key(Key::BackTab);
        EXPECT_EQ(state.pages.focus, tabStop::OK) << "Shift+Tab goes round too";
    }

    // To the macro page by its tab, from the keyboard.
    click(TAB_MAIN);
    ASSERT_TRUE(tabTo({FocusLayer::Main, TAB_MAIN}));
    key(Key::Right);
    key(Key::Space);
    ASSERT_EQ(state.pages.currentPage.load(), SkinPage::Advanced);
    std::vector<ChildControl> children;
    for (FocusStop stop : tabRound()) {
        if (stop.layer != FocusLayer::Child)
            continue;
        children.push_back(static_cast<ChildControl>(stop.id));
    }
    EXPECT_EQ(children, (std::vector<ChildControl>{ChildControl::MacroList, ChildControl::EventList,
                                                   ChildControl::NameBox,
                                                   ChildControl::RepeatBox}));
    ASSERT_TRUE(tabTo(childStop(ChildControl::EventList)));
    EXPECT_EQ(window.focusedChild(), ChildControl::EventList) << "the child has the keyboard";
    EXPECT_TRUE(ringAround(dlg().skin().eventListRect)) << "the ring goes round the child";
    // The pointer puts the keyboard into the name box; Tab goes on from there.
    window.focusChild(ChildControl::NameBox);
    key(Key::Tab);
    EXPECT_EQ(state.pages.focus, childStop(ChildControl::RepeatBox));
    key(Key::Tab);
    EXPECT_EQ(state.pages.focus, (FocusStop{FocusLayer::Advanced, 0}));
    EXPECT_EQ(window.focusedChild(), std::nullopt) << "the window has the keyboard back";
}

// A greyed control is passed by, both ways: the repeat count of a macro that neither repeats nor
// holds is no stop, and is one again once REPEAT is on.
TEST_F(MainWindowKeys, TabPassesTheGreyedRepeatCount) {
    click(TAB_ADVANCED);
    window.edit(ChildControl::NameBox)->setText("Fire");
    window.childClient()->onEnter(ChildControl::NameBox);
    const LayoutEntry& repeat = dlg().skin().advancedLayout[MACRO_REPEAT_TOGGLE];
    click(repeat);
    click(repeat);
    ASSERT_FALSE(window.edit(ChildControl::RepeatBox)->isEnabled());
    const FocusStop load{FocusLayer::Advanced, MACRO_LOAD};
    window.focusChild(ChildControl::NameBox);
    key(Key::Tab);
    EXPECT_EQ(state.pages.focus, load);
    EXPECT_EQ(window.focusedChild(), std::nullopt);
    key(Key::BackTab);
    EXPECT_EQ(state.pages.focus, childStop(ChildControl::NameBox));
    EXPECT_EQ(window.focusedChild(), ChildControl::NameBox);

    click(repeat);
    ASSERT_TRUE(window.edit(ChildControl::RepeatBox)->isEnabled());
    window.focusChild(ChildControl::NameBox);
    key(Key::Tab);
    EXPECT_EQ(state.pages.focus, childStop(ChildControl::RepeatBox));
    key(Key::Tab);
    EXPECT_EQ(state.pages.focus, load);
}

TEST_F(MainWindowKeys, ArrowsMoveWithinAGroupAndTheSliderTakesThem) {
    const Skin& skin = dlg().skin();
    // The profiles: entered at the current one; an arrow moves the focus, Space chooses.
    ASSERT_TRUE(tabTo({FocusLayer::Main, 3 + state.currentConfig}));
    key(Key::Down);
    EXPECT_EQ(state.pages.focus, (FocusStop{FocusLayer::Main, 4 + state.currentConfig}));
    const int chosen = state.currentConfig + 1;
    key(Key::Space);
    EXPECT_EQ(state.currentConfig, chosen);

    // Level 3's bar: entered at its step; the arrows stop at the bar's ends.
    const int step = state.profile.dpiStep[3];
    ASSERT_TRUE(tabTo({FocusLayer::Main, mainEntry::stepCell(3, step)}));
    // Fifteen presses are more than the twelve cells of a bar. The focus must stay on step 0 and
    // neither wrap round nor slip into the bar of another level.
    for (int i = 0; i < 15; ++i)
        key(Key::Left);
    EXPECT_EQ(state.pages.focus, (FocusStop{FocusLayer::Main, mainEntry::stepCell(3, 0)}));
    key(Key::Enter);
    EXPECT_EQ(state.profile.dpiStep[3], 0);
    EXPECT_TRUE(ringAround(skin.mainLayout[mainEntry::stepCell(3, 0)].rect()));

    // The slider: the arrows step its value; Space leaves it alone.
    click(TAB_ADVANCED);
    ASSERT_TRUE(tabTo({FocusLayer::Advanced, advancedEntry::SLIDER}));
    const int interval = state.profile.fireInterval;
    key(Key::Right);
    key(Key::Right);
    key(Key::Left);
    key(Key::Space);
    // Two steps up and one down leave one more than before; Space must not add to that.
    EXPECT_EQ(state.profile.fireInterval, interval + 1);

    // In the steady lighting modes the pointer reaches only the fastest speed; so do the keys.
    click(TAB_COLOUR);
    click(skin.colourLayout[colourEntry::mode(2)]);
    ASSERT_TRUE(tabTo({FocusLayer::Colour, colourEntry::speed(5)}));
    // The slower speeds cannot be chosen in this mode, so the arrow finds no neighbour and the
    // focus stays.
    key(Key::Left);
    EXPECT_EQ(state.pages.focus, (FocusStop{FocusLayer::Colour, colourEntry::speed(5)}));
}

// A key gives no release: the rapid-fire plus it pressed must not go on repeating. The slider's
// arrows bring back the ring that a press of the pointer hid.
TEST_F(MainWindowKeys, KeysOnTheRapidFireControlsStepOnceAndShowTheRing) {
    const Skin& skin = dlg().skin();
    click(TAB_ADVANCED);
    ASSERT_TRUE(tabTo({FocusLayer::Advanced, advancedEntry::PLUS}));
    const int interval = state.profile.fireInterval;
    const std::size_t timers = window.pendingTimers();
    key(Key::Space);
    EXPECT_EQ(state.profile.fireInterval, interval + 1);
    EXPECT_EQ(window.pendingTimers(), timers);

    ASSERT_TRUE(tabTo({FocusLayer::Advanced, advancedEntry::SLIDER}, Key::BackTab));
    click(0);
    ASSERT_FALSE(ringAround(skin.advancedLayout[advancedEntry::SLIDER].rect()));
    key(Key::Right);
    EXPECT_TRUE(ringAround(skin.advancedLayout[advancedEntry::SLIDER].rect()));
}

// What assistive technology does to a control is what its keys do; once the program has ended,
// nothing it asks acts.
TEST_F(MainWindowKeys, AssistiveActionsStepTheSliderAndTheSpeedsUntilTheEnd) {
    click(TAB_ADVANCED);
    const auto first = [&](AccessRole role) {
        const std::vector<AccessControl> controls = dlg().accessControls();
        for (std::size_t i = 0; i < controls.size(); ++i)
            if (controls[i].role == role)
                return i;
        ADD_FAILURE() << "no control of role " << static_cast<int>(role);
        return controls.size();
    };
    const int interval = state.profile.fireInterval;
    dlg().onAccessAction(first(AccessRole::Slider), AccessAction::Increase);
    EXPECT_EQ(state.profile.fireInterval, interval + 1);
    dlg().onAccessAction(first(AccessRole::Slider), AccessAction::Decrease);
    EXPECT_EQ(state.profile.fireInterval, interval);

    state.profile.pointerSpeed = 4;
    dlg().onAccessAction(first(AccessRole::SpinBox), AccessAction::Increase);
    EXPECT_EQ(state.profile.pointerSpeed, 5) << "the first speed row is the pointer's";
    dlg().onAccessAction(first(AccessRole::SpinBox), AccessAction::Decrease);
    EXPECT_EQ(state.profile.pointerSpeed, 4);

    dlg().onClose();
    dlg().onAccessAction(first(AccessRole::Slider), AccessAction::Increase);
    dlg().onAccessAction(first(AccessRole::SpinBox), AccessAction::Increase);
    EXPECT_EQ(state.profile.fireInterval, interval);
    EXPECT_EQ(state.profile.pointerSpeed, 4);
}

TEST_F(MainWindowKeys, WhileAMacroIsRecordedTheKeysAreTheMacros) {
    click(TAB_ADVANCED);
    // A recording needs a macro to go into, so one is created before the record button is pressed.
    window.edit(ChildControl::NameBox)->setText("Fire");
    window.childClient()->onEnter(ChildControl::NameBox);
    ASSERT_TRUE(tabTo({FocusLayer::Advanced, 4}));
    key(Key::Space);
    ASSERT_TRUE(state.recording);
    const FocusStop recordButton = state.pages.focus;
    // A false result leaves the key unhandled, so it is free for the recording. Were Space
    // handled, it would press the focused record button and stop the recording it belongs to.
    for (Key k : {Key::Tab, Key::Right, Key::Space})
        EXPECT_FALSE(dlg().onKey(k));
    EXPECT_EQ(state.pages.focus, recordButton);
    EXPECT_TRUE(state.recording);
}

} // namespace
} // namespace orbo
