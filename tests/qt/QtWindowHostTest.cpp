#include "platform/qt/QtWindowHost.h"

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

} // namespace
} // namespace orbo::qt
