// One hover repaint of the main page, as a pointer move over a new control causes it: with the
// images decoded once and kept, against decoding the page's three images at every paint.

#include "platform/linux/IniFileStore.h"
#include "platform/qt/QtCanvas.h"
#include "platform/sim/RecordingDialogs.h"
#include "ui/pages/PagePainter.h"
#include "ui/skin/SkinLoaders.h"

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

using namespace orbo;

struct MainPage {
    MainPage() {
        SkinReader reader{files, dialogs, [](const std::string&) {}};
        loadMainSkin({reader, skinsDir, UiLanguage::English}, skin);
        state.mainHotId = 0;
        state.lastMainHotId = 0;
    }
    PageSnapshot paint() const {
        PageSnapshot p{state, skin, skinsDir, {800, 600}};
        p.slotNames = {"Left Click", "Right Click", "Middle Click", "Forward", "Back", "", ""};
        return p;
    }

    const std::string skinsDir = std::string(ORBO_RUN_DIR) + "/skins";
    IniFileStore files;
    sim::RecordingDialogs dialogs;
    Skin skin;
    PageState state;
};

// Alternates the hovered control between two, so every paint draws a new hover look.
void hoverRepaint(benchmark::State& run, bool keepImages) {
    MainPage page;
    QImage buffer(800, 600, QImage::Format_RGB32);
    qt::QtImageCache kept;
    for (auto _ : run) {
        page.state.mainHotId = page.state.mainHotId == 0 ? 3 : 0;
        qt::QtImageCache fresh;
        qt::QtCanvas canvas(buffer, keepImages ? kept : fresh);
        paintPage(canvas, page.paint());
        benchmark::DoNotOptimize(buffer.constBits());
    }
}

void BM_HoverRepaintCachedImages(benchmark::State& run) {
    hoverRepaint(run, true);
}
void BM_HoverRepaintDecodingEveryPaint(benchmark::State& run) {
    hoverRepaint(run, false);
}
BENCHMARK(BM_HoverRepaintCachedImages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoverRepaintDecodingEveryPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
