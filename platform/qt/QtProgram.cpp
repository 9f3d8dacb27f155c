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
      platform_{
          .files = savedFiles_,
          .layoutFiles = layoutFiles_,
          .dialogs = dialogs_,
          .images = images_,
          .hid = backends.hid,
          .settings = backends.settings,
          .repaint = window_,
          .shell = backends.shell,
          .threadPriority = backends.threadPriority,
          .window = window_,
          .tray = tray_,
          .menus = menus_,
          .power = power_,
          .instance = instance_,
          .popups = popups_,
          .keyboard = keyboard_,
          .programs = programs_,
      },
      app_(state_, platform_, options.paths, options.commandLine,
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
