/*
 * Checks what a canvas paints into an image, which installed fonts it picks and how picture files
 * are decoded and measured. The fixture writes small pictures of one colour into a temporary
 * folder, a canvas copies parts of them onto a black 40 by 30 target, and single pixels just
 * inside and outside the expected edges are then read back. Canvases and the picture loader work
 * through the same cache, which lives for one test, so what one step decoded can affect the next.
 */
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtImages.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orbo::qt {
namespace {

class QtCanvasTest : public testing::Test {
protected:
    QTemporaryDir dir;
    QtImageCache cache;
    QImage target{40, 30, QImage::Format_RGB32};

    // A QImage made from a size alone has undefined pixels, so the fill is what lets black mean
    // untouched.
    void SetUp() override { target.fill(Qt::black); }

    // The format is given explicitly, so the file holds PNG data whatever ending its name has.
    std::string writeImage(const QString& name, QColor colour, QSize size = {10, 10}) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path.toStdString();
    }
};

TEST_F(QtCanvasTest, CopiesTheRectangleToTheSamePlace) {
    const std::string path = writeImage("red.png", Qt::red, {40, 30});
    {
        // The inner block ends the canvas before the target's pixels are read.
        QtCanvas canvas(target, cache);
        // The copy is 7 wide and 8 high from (5, 6), so it covers x 5 to 11 and y 6 to 13. The
        // checks read both end corners and the columns next to them, 4 and 12.
        canvas.copyImage(path, {5, 6, 7, 8}, {5, 6});
    }
    EXPECT_EQ(target.pixelColor(5, 6), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(11, 13), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(12, 13), QColor(Qt::black));
    EXPECT_EQ(target.pixelColor(4, 6), QColor(Qt::black));
}

TEST_F(QtCanvasTest, MissingImageDrawsAPlaceholderWhereItWouldBe) {
    {
        QtCanvas canvas(target, cache);
        canvas.copyImage(dir.filePath("missing.jpg").toStdString(), {0, 0, 10, 10}, {2, 2});
    }
    const QColor placeholder = target.pixelColor(2, 2);
    EXPECT_NE(placeholder, QColor(Qt::black));
    EXPECT_EQ(target.pixelColor(11, 11), placeholder);
    EXPECT_EQ(target.pixelColor(12, 12), QColor(Qt::black));
}

TEST_F(QtCanvasTest, SourceBeyondTheImageShowsThePlaceholderForTheMissingPart) {
    const std::string path = writeImage("small.png", Qt::green);
    {
        QtCanvas canvas(target, cache);
        // The picture is 10 wide, so of the source columns 5 to 14 only 5 to 9 exist. They land on
        // target columns 0 to 4, and the placeholder starts at column 5.
        canvas.copyImage(path, {5, 0, 10, 10}, {0, 0});
        canvas.copyImage(path, {20, 20, 5, 5}, {30, 20}); // wholly outside the picture
    }
    EXPECT_EQ(target.pixelColor(4, 0), QColor(Qt::green));
    EXPECT_NE(target.pixelColor(5, 0), QColor(Qt::green));
    EXPECT_NE(target.pixelColor(5, 0), QColor(Qt::black));
    EXPECT_EQ(target.pixelColor(1, 20), QColor(Qt::black));
    EXPECT_NE(target.pixelColor(30, 20), QColor(Qt::green));
    EXPECT_NE(target.pixelColor(30, 20), QColor(Qt::black));
}

TEST_F(QtCanvasTest, ImagesAreDecodedOnceAndKeptBetweenPaints) {
    const std::string path = writeImage("state.png", Qt::blue);
    {
        QtCanvas first(target, cache);
        first.copyImage(path, {0, 0, 10, 10}, {0, 0});
    }
    // The file now holds yellow, and the target is cleared so that no blue is left from the first
    // paint. Blue afterwards can only come from the cache.
    writeImage("state.png", Qt::yellow);
    target.fill(Qt::black);
    {
        QtCanvas second(target, cache);
        second.copyImage(path, {0, 0, 10, 10}, {0, 0});
    }
    EXPECT_EQ(target.pixelColor(3, 3), QColor(Qt::blue));
}

TEST_F(QtCanvasTest, SkinFacesResolveToInstalledStandIns) {
    const QStringList families = QFontDatabase::families();
    // QFontInfo names the face really used, whereas a QFont would just repeat the family that was
    // asked for.
    const auto resolved = [](const FontSpec& requested) {
        return QFontInfo(QtCanvas::fontFor(requested)).family();
    };
    if (families.contains("Inconsolata") || families.contains("DejaVu Sans Mono")) {
        EXPECT_TRUE(resolved({"Consolas", 14}) == "Inconsolata" ||
                    resolved({"Consolas", 14}) == "DejaVu Sans Mono")
            << resolved({"Consolas", 14}).toStdString();
    }
    // The skip comes after the Consolas check, so that one still counts on a machine without a
    // Japanese face.
    if (!families.contains("IPAGothic") && !families.contains("Noto Sans CJK JP"))
        GTEST_SKIP() << "no Japanese face installed";
    EXPECT_TRUE(resolved({"宋体", 12}) == "IPAGothic" ||
                resolved({"宋体", 12}) == "Noto Sans CJK JP")
        << resolved({"宋体", 12}).toStdString();
    QtCanvas canvas(target, cache);
    EXPECT_GT(canvas.textExtent("記録", {"宋体", 12}).width, 12);
}

TEST_F(QtCanvasTest, QtImagesDecodesPixelsAndRefusesOtherFiles) {
    QtImages images(cache);
    // PNG keeps colours exactly, and 100 beside 101 reveals red and green being swapped. The pixel
    // read, (2, 1), is the last of the 3 by 2 picture.
    const std::string path = writeImage("mask.png", QColor(100, 101, 255), {3, 2});
    const auto image = images.load(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->channel(2, 1, 0), 100);
    EXPECT_EQ(image->channel(2, 1, 1), 101);
    EXPECT_EQ(image->channel(2, 1, 2), 255);

    QFile garbage(dir.filePath("garbage.jpg"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("not a picture");
    // Closing flushes the bytes to disk, so the loader meets a file with content that is not a
    // picture, not an empty one.
    garbage.close();
    EXPECT_FALSE(images.load(garbage.fileName().toStdString()));
    EXPECT_FALSE(images.load(dir.filePath("missing.jpg").toStdString()));

    // Sizes come from the header before a file is decoded and from the picture after.
    const std::string other = writeImage("other.jpg", QColor(0, 0, 0), {7, 5});
    // This picture has not been loaded yet, while the one on the next line was decoded above, so
    // both ways to a size are covered.
    EXPECT_EQ(images.imageSize(other), (Size{7, 5}));
    EXPECT_EQ(images.imageSize(path), (Size{3, 2}));
    EXPECT_FALSE(images.imageSize(garbage.fileName().toStdString()));
    EXPECT_FALSE(images.imageSize(dir.filePath("missing.jpg").toStdString()));
    EXPECT_FALSE(images.imageSize(dir.path().toStdString())) << "a folder is no picture";
}

} // namespace
} // namespace orbo::qt
