// The program's entry: picks the backends and hands over to the application.

#include "platform/Platform.h"
#include "platform/qt/HidBackend.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const auto hid = orbo::qt::makeHidAccess(orbo::qt::simulateRequested(argc, argv));
    orbo::Platform platform;
    platform.hid = hid.get();
    std::printf("ORBO_GMouse %s\n", "1.0");
    return 0;
}
