#include "platform/qt/QtFrameReport.h"

#include <QtGlobal>

#include <chrono>
#include <cstdio>

namespace orbo::qt {
namespace {

bool reporting() {
    static const bool on = qEnvironmentVariableIsSet("ORBO_REPORT_FRAMES");
    return on;
}

double nowMs() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(since).count();
}

void report(const char* what, std::string_view window) {
    std::fprintf(stderr, "%s %.*s %.3f\n", what, static_cast<int>(window.size()), window.data(),
                 nowMs());
    std::fflush(stderr);
}

} // namespace

void reportFrame(std::string_view window) {
    if (!reporting())
        return;
    static bool first = true;
    if (first && window == "main") {
        first = false;
        std::fprintf(stderr, "first-frame %.3f\n", nowMs());
        std::fflush(stderr);
        return;
    }
    report("frame", window);
}

void reportPress(std::string_view window) {
    if (reporting())
        report("press", window);
}

} // namespace orbo::qt
