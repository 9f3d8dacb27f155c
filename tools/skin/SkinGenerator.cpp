// Lays the default skin into a skin folder: every image of every window state, the masks, the
// layout files of both UI languages and the application icon beside the program.
//   orbo_skin_generator SKINS_DIR ICON_PATH

#include "tools/skin/Design.h"
#include "tools/skin/LabelCheck.h"
#include "tools/skin/LayoutFiles.h"
#include "tools/skin/Painter.h"
#include "tools/skin/TextFit.h"
#include "ui/render/PickerGeometry.h"
#include "ui/render/SkinImages.h"
#include "ui/skin/SkinFiles.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

using namespace orbo;
using namespace orbo::skin;

namespace {

// Set by the writers below and by main, and not reset. A failed write does not stop the run, so
// one run reports each file it could not write and still ends with exit status 1.
bool failed = false;

// `dir` and `name` are joined as they stand, so the separator between them has to come from one of
// the two.
void saveImage(const QImage& image, const std::string& dir, std::string_view name) {
    const std::string path = dir + std::string(name);
    // The format is given explicitly, so the ending of the name does not choose it.
    if (!image.save(QString::fromStdString(path), "JPG", 95)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        failed = true;
    }
}

// Binary mode writes the line endings exactly as the text holds them, whatever the platform's own
// convention is.
void saveText(const std::string& text, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    // A failed open leaves the stream in a failed state and makes the output above do nothing, so
    // this one test also covers a path that could not be opened.
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        failed = true;
    }
}

// Paints without a preview glow; the colour page, which needs one, goes through saveColourPage
// instead.
void saveImageSet(const Surface& surface, const ImageSetNames& names, const std::string& dir) {
    saveImage(paintSurface(surface, State::Normal, std::nullopt), dir, names.normal);
    saveImage(paintSurface(surface, State::Over, std::nullopt), dir, names.over);
    // An empty down name marks a set without a pressed image; painting it anyway would try to save
    // to the bare folder path.
    if (!names.down.empty())
        saveImage(paintSurface(surface, State::Down, std::nullopt), dir, names.down);
}

// The colour page: its over and down images light the preview in lighting colours 0 and 1, and
// one more picture per further colour lights it in that colour.
void saveColourPage(const Surface& surface, const std::string& dir) {
    // The chips are read by position and unchecked: the first section must exist and hold at least
    // two entries more than COLOUR_PREVIEW_IMAGES has names.
    const auto& chips = surface.sections.front().entries;
    // The normal image keeps the preview dark; paintColourPageState copies the preview from it
    // when the preview is to be dark.
    saveImage(paintSurface(surface, State::Normal, std::nullopt), dir, COLOUR_PAGE_IMAGES.normal);
    saveImage(paintSurface(surface, State::Over, chips[0].colour), dir, COLOUR_PAGE_IMAGES.over);
    saveImage(paintSurface(surface, State::Down, chips[1].colour), dir, COLOUR_PAGE_IMAGES.down);
    // Chips 0 and 1 are used up by the over and down images, so picture i shows chip i + 2:
    // picture 0 shows chip 2. previewImage in the colour painter subtracts the same 2, and the two
    // must change together.
    for (std::size_t i = 0; i < COLOUR_PREVIEW_IMAGES.size(); ++i)
        saveImage(paintSurface(surface, State::Normal, chips[i + 2].colour), dir,
                  COLOUR_PREVIEW_IMAGES[i]);
}

// Unlike saveImageSet, this saves the down image without testing its name, so `names` must name
// all three states.
void savePicker(Size size, int rowHeight, const std::vector<int>& groupRows, bool shownByRows,
                const ImageSetNames& names, std::string_view mask, const std::string& dir) {
    // The outline runs round the full rectangle, so the picker's mask has no holes.
    saveImage(
        paintMask(size, {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}}),
        dir, mask);
    for (const auto& [state, name] :
         {std::pair{State::Normal, names.normal}, std::pair{State::Over, names.over},
          std::pair{State::Down, names.down}})
        saveImage(paintPicker(size, rowHeight, state, groupRows, shownByRows), dir, name);
}

void saveLayoutFiles(const Design& design, const std::string& skinsDir, UiLanguage language) {
    const std::string dir = skinIniDir(skinsDir, language);
    // Creates missing parent folders too and accepts a folder that already exists. The result is
    // not looked at here; a missing folder shows up when saveText cannot open its file.
    QDir().mkpath(QString::fromStdString(dir));
    const SkinFileNames& names = SKIN_FILES.in(language);
    saveText(mainLayoutFileText(design, language), dir + std::string(names.main));
    saveText(layoutFileText(design.advanced, language), dir + std::string(names.advanced));
    saveText(layoutFileText(design.colour, language), dir + std::string(names.colour));
    saveText(layoutFileText(design.warning, language), dir + std::string(names.warning));
}

} // namespace

int main(int argc, char** argv) {
    // Must exist before the text checks, since font metrics need a running Qt GUI application. It
    // also takes Qt's own options out of argc and argv, so the count below sees only the program's
    // arguments.
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SKINS_DIR ICON_PATH\n", argv[0]);
        return 2;
    }
    const std::string skinsDir = argv[1];
    const Design& design = defaultDesign();

    // Both checks run and print before the decision below, so one run lists the misfits and the
    // unlabelled controls together. Either kind ends the run before a folder or file is written.
    const auto misfits = textsThatDoNotFit(design);
    for (const std::string& misfit : misfits)
        std::fprintf(stderr, "text does not fit: %s\n", misfit.c_str());
    const auto unlabelled = unlabelledCommonControls(design);
    for (const std::string& control : unlabelled)
        std::fprintf(stderr, "%s\n", control.c_str());
    if (!misfits.empty() || !unlabelled.empty())
        return 1;

    QDir().mkpath(QString::fromStdString(skinsDir));
    saveImage(paintMask(design.main.size, design.main.outline), skinsDir, MAIN_MASK);
    saveImageSet(design.main, MAIN_PAGE_IMAGES, skinsDir);
    saveImageSet(design.advanced, ADVANCED_PAGE_IMAGES, skinsDir);
    saveColourPage(design.colour, skinsDir);
    saveImage(paintMask(design.warning.size, design.warning.outline), skinsDir, WARNING_MASK);
    saveImageSet(design.warning, WARNING_IMAGES, skinsDir);

    // The row height comes from the geometry code under ui/render rather than from a number of its
    // own, so the painted rows follow a change made there.
    const PickerGeometry picker = functionPickerGeometry(design.pickerSize);
    savePicker(design.pickerSize, picker.rowHeight, {7, 8, 9, 10}, false, MENU_IMAGES, MENU_MASK,
               skinsDir);
    const PickerGeometry subPicker = subPickerGeometry(design.subPickerSize, 0);
    // Its window shows as many rows as the group has functions, or the user macros.
    savePicker(design.subPickerSize, subPicker.rowHeight, {}, true, SUB_MENU_IMAGES, SUB_MENU_MASK,
               skinsDir);

    // An exception skips the layout files still to come, so a failure in English leaves the second
    // language unwritten too. The icon is still attempted.
    try {
        saveLayoutFiles(design, skinsDir, UiLanguage::English);
        saveLayoutFiles(design, skinsDir, UiLanguage::Second);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        failed = true;
    }

    // No folder is created for the icon: the one in ICON_PATH must already exist, or the save
    // fails and is reported.
    if (!paintIcon(256).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        failed = true;
    }
    return failed ? 1 : 0;
}
