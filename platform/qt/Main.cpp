// The program's entry: picks the backends and hands over to the application.

#include "app/DumpReports.h"
#include "app/Paths.h"
#include "config/IniFileStore.h"
#include "platform/Platform.h"
#include "platform/linux/Process.h"
#include "platform/qt/HidBackend.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstring>
#include <iostream>

int main(int argc, char** argv) {
    // Scripts and checks run this without any display, so it comes before Qt starts.
    if (argc > 1 && std::strcmp(argv[1], "--dump-reports") == 0) {
        orbo::IniFileStore files;
        const auto paths = orbo::makePaths(orbo::exeDirOf(orbo::linux_os::executablePath()));
        return orbo::dumpReports({argv + 2, argv + argc}, paths.configPath, files, std::cout,
                                 std::cerr);
    }
    QCoreApplication app(argc, argv);
    const auto hid = orbo::qt::makeHidAccess(orbo::qt::simulateRequested(argc, argv));
    orbo::Platform platform;
    platform.hid = hid.get();
    std::printf("ORBO_GMouse %s\n", "1.0");
    return 0;
}
