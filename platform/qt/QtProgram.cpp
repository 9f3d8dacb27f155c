#include "platform/qt/QtProgram.h"

#include "device/Workers.h"
#include "ui/render/ImageSet.h"

#include <QApplication>
#include <cstdio>

namespace orbo::qt {

QtProgram::QtProgram(const ProgramBackends& backends, ProgramOptions options)
    : instance_(options.instanceFolder),
      app_(state_, wire(backends), options.paths, options.commandLine,
           [this, start = options.startWorkers]() -> std::unique_ptr<Workers> {
               return start ? start(state_, platform_) : nullptr;
           }) {
    dialogs_.setOwner(&window_);
    const std::string skinsDir = options.paths.skinsDir;
    prefetch_ = std::thread([this, skinsDir] {
        const ImageSet page = ImageSet::in(skinsDir, MAIN_PAGE_IMAGES);
        for (const std::string& image :
             {skinImagePath(skinsDir, MAIN_MASK), page.normal, page.over, page.down}) {
            if (stopping_)
                return;
            imageCache_.get(image);
        }
    });
}

QtProgram::~QtProgram() {
    // The cache reads regular files only, so each decode ends; the exit waits for one at most.
    stopping_ = true;
    prefetch_.join();
}

const Platform& QtProgram::wire(const ProgramBackends& backends) {
    platform_.hid = &backends.hid;
    platform_.shell = &backends.shell;
    platform_.settings = &backends.settings;
    platform_.threadPriority = &backends.threadPriority;
    platform_.files = &savedFiles_;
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
    if (!app_.InitInstance() || window_.ended())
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
