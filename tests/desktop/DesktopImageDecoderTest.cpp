#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "DesktopImageDecoder.h"

namespace {

std::string encoded(const char* format, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

TEST(DesktopImageDecoderTest, TheProbeReadsTheSizeFromTheHeaderAndRefusesWhatIsNoPicture) {
    desktop::DesktopImageDecoder images;
    const std::string png = encoded("PNG", 40, 30);
    const std::string jpeg = encoded("JPEG", 64, 48);
    ASSERT_FALSE(png.empty());
    ASSERT_FALSE(jpeg.empty());
    auto info = images.probe(png);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->width, 40);
    EXPECT_EQ(info->height, 30);
    info = images.probe(jpeg);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->width, 64);
    EXPECT_EQ(info->height, 48);
    for (const std::string& bytes :
         {std::string(), std::string("<html>Not found</html>"), std::string("\x89PNG", 4)}) {
        EXPECT_FALSE(images.probe(bytes)) << bytes;
    }
    EXPECT_EQ(images.liveTextures(), 0u);
}

TEST(DesktopImageDecoderTest, ADecodeAtAGivenSizeMakesATextureOfThatSize) {
    desktop::DesktopImageDecoder images;
    for (const char* format : {"PNG", "JPEG"}) {
        auto decoded = images.decodeScaled(encoded(format, 120, 80), 30, 20);
        ASSERT_TRUE(decoded) << format;
        const QImage* image = images.image(decoded->handle);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->size(), QSize(30, 20)) << format;
        EXPECT_EQ(decoded->width, 30);
        images.release(decoded->handle);
    }
    EXPECT_FALSE(images.decodeScaled(encoded("PNG", 12, 8), 0, 8));
    EXPECT_FALSE(images.decodeScaled("not a picture", 10, 10));
}

}  // namespace
