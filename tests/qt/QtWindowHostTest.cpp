#include "platform/qt/QtWindowHost.h"

#include <QMessageBox>
#include <QRegion>
#include <gtest/gtest.h>

namespace orbo::qt {
namespace {

TEST(QtWindowHost, ShapeWithNoPixelsLeavesNothingVisible) {
    QtImageCache images;
    QtWindowHost window(images);
    window.setShape({40, 30}, {{0, 0, 10, 10}, {10, 20, 5, 5}});
    EXPECT_EQ(window.mask(), QRegion(0, 0, 10, 10) + QRegion(10, 20, 5, 5));

    // Qt reads an empty mask as none at all, which would show the whole window.
    window.setShape({40, 30}, {});
    EXPECT_FALSE(window.mask().isEmpty());
    EXPECT_TRUE(window.mask().intersected(window.rect()).isEmpty());
}

// The icon is looked up late in the start-up, but a message the start-up shows before that (a
// missing skin file, no mouse) still has it in its title bar, as it takes its owner's.
TEST(QtWindowHost, AMessageItOwnsHasTheProgramsIconBeforeTheWindowShows) {
    QtImageCache images;
    QtWindowHost window(images);
    QMessageBox message(&window);
    EXPECT_FALSE(message.windowIcon().isNull());
    EXPECT_EQ(message.windowIcon().cacheKey(), window.programIcon().cacheKey());
}

} // namespace
} // namespace orbo::qt
