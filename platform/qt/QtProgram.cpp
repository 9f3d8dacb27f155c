#include "platform/qt/QtProgram.h"

#include "device/Workers.h"
#include "platform/qt/QtCanvas.h"
#include "ui/render/ImageSet.h"
#include "ui/skin/SkinFonts.h"

#include <QApplication>
#include <cstdio>

namespace orbo::qt {

QtProgram::QtProgram(const ProgramBackends& backends, ProgramOptions options)
    : instance_(options.mouse, options.instanceFolder),
      app_(state_, wire(backends), options.paths, options.commandLine,
           [this, start = options.startWorkers]() -> std::unique_ptr<Workers> {
               return start ? start(state_, platform_) : nullptr;
           }) {
    dialogs_.setOwner(&window_);
    const std::string skinsDir = options.paths.skinsDir;
    mainMask_ = skinImagePath(skinsDir, MAIN_MASK);
    // The first frame shows the normal picture and the pressed look of the selected controls;
    // the hovered look waits for the pointer.
    prefetch_ = std::thread([this, skinsDir] {
        const ImageSet page = ImageSet::in(skinsDir, MAIN_PAGE_IMAGES);
        for (const std::string& image : {mainMask_, page.normal, page.down}) {
            if (stopping_)
                return;
            imageCache_.get(image);
        }
    });
    // The start-up checks the popups' pictures by their headers before it shows the window. The
    // font database is shared by all threads; the first text measured anywhere loads it.
    fontPrefetch_ = std::thread([this, skinsDir] {
        for (const std::string_view name : POPUP_IMAGES) {
            if (stopping_)
                return;
            imageCache_.size(skinImagePath(skinsDir, name));
        }
        for (const FontSpec& font : {TEXT_FONT, SMALL_FONT, SECOND_LANGUAGE_FONT})
            QtTextMeasure().textExtent(font.face == SECOND_LANGUAGE_FONT.face ? "記録" : "SAVE",
                                       font);
    });
}

QtProgram::~QtProgram() {
    // The cache reads regular files only, so each decode ends; the exit waits for one at most.
    stopping_ = true;
    prefetch_.join();
    fontPrefetch_.join();
}

const Platform& QtProgram::wire(const ProgramBackends& backends) {
    platform_.hid = &backends.hid;
    platform_.shell = &backends.shell;
    platform_.settings = &backends.settings;
    platform_.threadPriority = &backends.threadPriority;
    platform_.files = &savedFiles_;
    platform_.layoutFiles = &layoutFiles_;
    platform_.dialogs = &dialogs_;
    platform_.images = &images_;
    platform_.window = &window_;
    platform_.repaint = &window_;
    platform_.tray = &tray_;
    platform_.menus = &menus_;
    platform_.popups = &popups_;
    platform_.power = &power_;
    platform_.instance = &instance_;
    platform_.keyboard = &keyboard_;
    platform_.programs = &programs_;
    return platform_;
}

bool QtProgram::start() {
    const bool started = app_.InitInstance();
    // The main window's shape is made once, at start; its mask is never read again.
    imageCache_.forget(mainMask_);
    if (!started || window_.ended())
        return false;
    programs_.start();
    instance_.onProgramsRequest([this] { return programs_.reloadRules(); });
    return true;
}

int QtProgram::run() {
    if (start())
        QApplication::exec();
    const ProgramEnd end = app_.end();
    if (const std::string line = endLine(end); !line.empty())
        std::fprintf(stderr, "%s\n", line.c_str());
    return exitStatus(end.reason);
}

} // namespace orbo::qt
