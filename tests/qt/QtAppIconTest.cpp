// The window's and the tray's icon is the one the desktop entry shows, found where the install
// puts it; the runnable tree's file beside the program comes after it.

#include "platform/qt/QtAppIcon.h"

#include <QImage>
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace orbo::qt {
namespace {

namespace fs = std::filesystem;

TEST(QtAppIconTest, InstalledIconFirstThenTheRunnableTreesThenADrawnOne) {
    std::random_device random;
    const fs::path prefix = fs::temp_directory_path() / ("orbo-icon-" + std::to_string(random()));
    const fs::path bin = prefix / "bin";
    const fs::path installed =
        prefix / "share/icons/hicolor/256x256/apps/org.example.ORBO_GMouse.png";
    const fs::path beside = bin / "ORBO_GMouse.png";
    const auto put = [](const fs::path& file, Qt::GlobalColor colour) {
        fs::create_directories(file.parent_path());
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(QString::fromStdString(file.string())));
    };
    const auto centreOf = [&] {
        const QIcon icon = appIcon(QString::fromStdString(bin.string()));
        EXPECT_FALSE(icon.isNull());
        return icon.pixmap(32, 32).toImage().pixelColor(16, 16);
    };
    fs::create_directories(bin);
    const QColor drawn = centreOf();
    put(beside, Qt::blue);
    EXPECT_EQ(centreOf(), QColor(Qt::blue)) << "the runnable tree's icon";
    put(installed, Qt::red);
    EXPECT_EQ(centreOf(), QColor(Qt::red)) << "the installed icon";
    fs::remove(beside);
    EXPECT_EQ(centreOf(), QColor(Qt::red)) << "the installed icon, nothing beside the program";
    EXPECT_NE(drawn, QColor(Qt::red));
    EXPECT_NE(drawn, QColor(Qt::blue));
    fs::remove_all(prefix);
}

} // namespace
} // namespace orbo::qt
