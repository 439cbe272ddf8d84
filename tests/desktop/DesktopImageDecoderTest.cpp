/*
 * Checks DesktopImageDecoder with pictures drawn and encoded in memory: reading a size from the
 * header, decoding to a given size, and keeping scaled pixels as files in a directory. A decode
 * yields a handle that image() looks up and release() gives back. The tests of kept files play two
 * runs of the program by making one decoder after another on the same temporary directory, where
 * the second must read what the first wrote, or decode again if the file is damaged.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "DesktopImageDecoder.h"

namespace {

// A format that Qt cannot write gives an empty string, which is why the probe test first asserts
// that its pictures are not empty.
std::string encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

std::string encoded(const char* format, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    return encoded(image, format);
}

// A picture whose every pixel differs, so a scale or a stale file shows.
QImage gradient(int width, int height, bool alpha) {
    QImage image(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // No channel wraps at the sizes used here: at 60 by 40, red reaches 59 * 4 = 236,
            // green 156 and alpha 167. A side longer than 64 would pass 255 and repeat colours.
            image.setPixel(x, y, qRgba(x * 4, y * 4, (x + y) * 2, alpha ? 128 + y : 255));
        }
    }
    return image;
}

// Gives bare file names, so callers join them to the directory with filePath().
QStringList keptFiles(const QString& directory) {
    return QDir(directory).entryList({QStringLiteral("*.pixels")}, QDir::Files);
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
    // Nothing at all, an error page in place of a picture, and the first four of the eight bytes
    // of the PNG signature.
    for (const std::string& bytes :
         {std::string(), std::string("<html>Not found</html>"), std::string("\x89PNG", 4)}) {
        EXPECT_FALSE(images.probe(bytes)) << bytes;
    }
    // Probing alone must not create textures.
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
    // A zero width and undecodable bytes both give an empty result and no handle.
    EXPECT_FALSE(images.decodeScaled(encoded("PNG", 12, 8), 0, 8));
    EXPECT_FALSE(images.decodeScaled("not a picture", 10, 10));
}

TEST(DesktopImageDecoderTest, KeptPixelsComeBackFromTheFileOnTheNextRun) {
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    for (bool alpha : {false, true}) {
        const std::string png = encoded(gradient(60, 40, alpha), "PNG");
        QImage first;
        {
            // This decoder ends with the inner scope, as at the end of a program run, before the
            // files are counted.
            desktop::DesktopImageDecoder images(directory.path());
            auto decoded = images.decodeKept(png, 30, 20);
            ASSERT_TRUE(decoded);
            // Copied out, because the decoder goes at the end of this scope and the picture is
            // compared later.
            first = *images.image(decoded->handle);
            EXPECT_EQ(first.size(), QSize(30, 20));
            EXPECT_EQ(first.format(),
                      alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        }
        const QStringList files = keptFiles(directory.path());
        // Both rounds share the directory, so the opaque picture's file is still there when the
        // one with alpha is added.
        ASSERT_EQ(files.size(), alpha ? 2 : 1);
        desktop::DesktopImageDecoder nextRun(directory.path());
        auto again = nextRun.decodeKept(png, 30, 20);
        ASSERT_TRUE(again);
        EXPECT_EQ(*nextRun.image(again->handle), first) << "alpha " << alpha;
    }
}

TEST(DesktopImageDecoderTest, TheNextRunReadsTheKeptFileInsteadOfDecoding) {
    QTemporaryDir directory;
    const std::string png = encoded(gradient(40, 30, false), "PNG");
    desktop::DesktopImageDecoder images(directory.path());
    // Nothing is held back here, so the file is already on disk while this decoder is still alive.
    ASSERT_TRUE(images.decodeKept(png, 40, 30));
    // Marks the kept pixels: only a read of the file can bring the mark back.
    QFile file(directory.filePath(keptFiles(directory.path()).value(0)));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(file.size() - 4);
    // The pixels run to the very end of the file, so the last four bytes are pixel (39, 29). They
    // are stored as blue, green, red, alpha: 01 02 03 ff reads back as red 3, green 2, blue 1.
    file.write(QByteArray("\x01\x02\x03\xff", 4));
    file.close();
    desktop::DesktopImageDecoder nextRun(directory.path());
    auto decoded = nextRun.decodeKept(png, 40, 30);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(nextRun.image(decoded->handle)->pixel(39, 29), qRgb(0x03, 0x02, 0x01));
}

TEST(DesktopImageDecoderTest, ADamagedKeptFileIsDecodedAgainAndReplaced) {
    const std::string png = encoded(gradient(40, 30, true), "PNG");
    QImage expected;
    {
        desktop::DesktopImageDecoder images;
        // The reference comes from a decoder without a directory, so no kept file can have
        // influenced it.
        expected = *images.image(images.decodeScaled(png, 20, 15)->handle);
    }
    // The offset is the new length when truncate is set, otherwise the place where bytes are
    // written over.
    struct Damage {
        const char* name;
        qint64 at;
        QByteArray bytes;
        bool truncate;
    };
    // The header is 16 bytes, with the magic at 0, the width at 4 and the format at 12. Cutting at
    // 100 leaves the header whole but only 84 of the 1200 pixel bytes; the width becomes 21
    // instead of 20. Explicit lengths keep the zero bytes in the arrays.
    for (const Damage& damage :
         {Damage{"truncated", 100, {}, true}, Damage{"magic", 0, "XXXX", false},
          Damage{"width", 4, QByteArray("\x15\0\0\0", 4), false},
          Damage{"format", 12, QByteArray("\x01\0\0\0", 4), false}}) {
        QTemporaryDir directory;
        {
            desktop::DesktopImageDecoder images(directory.path());
            ASSERT_TRUE(images.decodeKept(png, 20, 15));
        }
        QFile file(directory.filePath(keptFiles(directory.path()).value(0)));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        if (damage.truncate) {
            file.resize(damage.at);
        } else {
            file.seek(damage.at);
            file.write(damage.bytes);
        }
        file.close();
        desktop::DesktopImageDecoder nextRun(directory.path());
        auto decoded = nextRun.decodeKept(png, 20, 15);
        ASSERT_TRUE(decoded) << damage.name;
        EXPECT_EQ(*nextRun.image(decoded->handle), expected) << damage.name;
        // A 16-byte header and 300 pixels of four bytes make 1216. For the truncated case this
        // proves that the file was written whole again.
        EXPECT_EQ(QFileInfo(file).size(), 16 + 20 * 15 * 4) << damage.name;
    }
}

// Held pixels reach the disk when the first kept picture is released, all of them at once,
// or when the decoder goes; the next run reads them back either way.
TEST(DesktopImageDecoderTest, HeldKeptPixelsAreWrittenAtTheFirstReleaseOrAtTheEnd) {
    const std::string launch = encoded(gradient(60, 40, false), "PNG");
    const std::string theme = encoded(gradient(20, 10, true), "PNG");
    // The first round writes through a release; the second releases nothing, so the decoder's
    // destructor has to write.
    for (bool released : {true, false}) {
        QTemporaryDir directory;
        QImage first;
        {
            desktop::DesktopImageDecoder images(directory.path());
            images.holdKeptUntilRelease();
            auto decoded = images.decodeKept(launch, 30, 20);
            ASSERT_TRUE(decoded);
            first = *images.image(decoded->handle);
            auto other = images.decodeKept(theme, 20, 10);
            ASSERT_TRUE(other);
            EXPECT_TRUE(keptFiles(directory.path()).isEmpty()) << "held until a release";
            if (released) {
                images.release(decoded->handle);
                // One release writes both pictures, including the one still in use.
                EXPECT_EQ(keptFiles(directory.path()).size(), 2);
                images.release(other->handle);
            }
        }
        EXPECT_EQ(keptFiles(directory.path()).size(), 2) << "released " << released;
        desktop::DesktopImageDecoder nextRun(directory.path());
        auto again = nextRun.decodeKept(launch, 30, 20);
        ASSERT_TRUE(again);
        EXPECT_EQ(*nextRun.image(again->handle), first) << "released " << released;
    }
}

TEST(DesktopImageDecoderTest, OnlyTheNewestKeptPicturesStay) {
    QTemporaryDir directory;
    desktop::DesktopImageDecoder images(directory.path());
    const std::string png = encoded(gradient(40, 30, false), "PNG");
    // Each width makes a separate kept picture of the same PNG, so the loop asks for three more
    // than the store may hold.
    for (int width = 10; width < 10 + desktop::KeptPictureStore::MAX_PICTURES + 3; ++width) {
        ASSERT_TRUE(images.decodeKept(png, width, 10));
    }
    EXPECT_EQ(keptFiles(directory.path()).size(), desktop::KeptPictureStore::MAX_PICTURES);
    EXPECT_FALSE(images.decodeKept("not a picture", 10, 10));
}

}  // namespace
