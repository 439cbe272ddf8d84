/*
 * Times how long the Qt painter renderer takes to draw one complete phone screen, reported as a
 * share of a 60 Hz frame. A fixture decodes a few generated pictures, lays out the titles and
 * records everything into one render list, all before timing starts. The benchmark then replays
 * that same list into an off-screen image on each pass, so layout and decoding stay out of the
 * result. The Qt application object has to exist before the benchmarks run, because the fixture
 * and the renderer use Qt's fonts and painting.
 */
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <memory>

#include "desktop/DesktopFontMetrics.h"
#include "desktop/DesktopImageDecoder.h"
#include "desktop/PainterRenderer.h"
#include "kit/text/TextLayout.h"

namespace {

constexpr double FRAME_MS = 1000.0 / 60.0;
constexpr int ROWS = 30;
constexpr double ROW_HEIGHT = 72;  // points
constexpr double POINTS_WIDTH = 375;
constexpr double POINTS_HEIGHT = 667;
constexpr double PIXELS_PER_POINT = 2;  // an iPhone: 750 x 1334 pixels

// The seed shifts the colour gradients, so each seed gives a different picture. The mask wraps
// each channel into a byte: with seed 0, x = 159 gives 477, stored as 221.
std::string thumbnailPng(int seed) {
    QImage image(160, 120, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y,
                           qRgb((x * 3 + seed * 40) & 0xFF, (y * 2 + seed * 17) & 0xFF,
                                (x + y + seed) & 0xFF));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

platform::RenderCommand quad(double x, double y, double w, double h, std::uint32_t color) {
    platform::RenderCommand c;
    c.kind = platform::RenderCommand::Kind::Quad;
    c.rect = {x, y, w, h};
    c.color = color;
    return c;
}

// A news list as the app shows it: header, 30 rows each with a picture, a two-line HTML
// title and a separator, in a clipped scrolling area.
struct PhoneScreen {
    desktop::DesktopFontMetrics fonts;
    desktop::DesktopImageDecoder images;
    platform::RenderList list;
    std::vector<std::unique_ptr<kit::TextLayout>> titles;

    PhoneScreen() {
        std::vector<platform::TextureHandle> textures;
        for (int i = 0; i < 6; ++i) {
            textures.push_back(images.decode(thumbnailPng(i))->handle);
        }
        list.clearColor = 0xFFFFFF;
        list.commands.push_back(quad(0, 0, POINTS_WIDTH, 64, 0x3B1F6B));
        // Clips the rows to the area below the header. Of the 2160 points of rows only 603 fit:
        // row 8 starts at 640 and is cut off, row 9 starts at 712, below the screen.
        platform::RenderCommand clip = quad(0, 64, POINTS_WIDTH, POINTS_HEIGHT - 64, 0);
        clip.kind = platform::RenderCommand::Kind::PushClip;
        list.commands.push_back(clip);
        for (int row = 0; row < ROWS; ++row) {
            const double top = 64 + row * ROW_HEIGHT;
            list.commands.push_back(
                quad(0, top, POINTS_WIDTH, ROW_HEIGHT, row % 2 ? 0xF4F4F4 : 0xFFFFFF));
            platform::RenderCommand picture = quad(8, top + 6, 80, 60, 0xFFFFFF);
            picture.kind = platform::RenderCommand::Kind::Image;
            // Six textures serve 30 rows, so row 6 shows row 0's picture again. At two pixels per
            // point the 80 x 60 rectangle covers 160 x 120 pixels, the picture's own size.
            picture.texture = textures[row % textures.size()];
            picture.source = {0, 0, 160, 120};
            list.commands.push_back(picture);
            auto title = std::make_unique<kit::TextLayout>(fonts);
            kit::TextFormat format;
            format.size = 16;
            format.font = row % 3 == 0 ? "GothicNonCFF" : "";
            title->setFormat(format);
            title->setWordWrap(true);
            title->setWidth(270);
            title->setHtmlText("<b>Semifinal " + std::to_string(row + 1) +
                               ": a three-set thriller under the lights</b><br/><font "
                               "weight=\"normal\" size=\"14\" color=\"0\">Centre Court, "
                               "day " +
                               std::to_string(row % 7 + 1) + "</font>");
            // The picture ends at 88, so the title starts 8 points further right and, 270 wide,
            // ends at 366 of 375.
            platform::Matrix at;
            at.tx = 96;
            at.ty = top + 8;
            title->appendTo(list, at);
            titles.push_back(std::move(title));
            list.commands.push_back(quad(0, top + ROW_HEIGHT - 1, POINTS_WIDTH, 1, 0xD0D0D0));
        }
        // Balances the clip pushed before the rows.
        platform::RenderCommand pop;
        pop.kind = platform::RenderCommand::Kind::PopClip;
        list.commands.push_back(pop);
    }
};

void BM_PhoneScreenFrame(benchmark::State& state) {
    PhoneScreen screen;
    desktop::PainterRenderer renderer(screen.fonts, screen.images);
    QImage target(static_cast<int>(POINTS_WIDTH * PIXELS_PER_POINT),
                  static_cast<int>(POINTS_HEIGHT * PIXELS_PER_POINT),
                  QImage::Format_ARGB32_Premultiplied);
    const QTransform scale = QTransform::fromScale(PIXELS_PER_POINT, PIXELS_PER_POINT);
    // Summed by hand because the frame share is computed from it after the loop.
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        target.fill(Qt::white);
        QPainter painter(&target);
        renderer.paint(painter, screen.list, scale);
        // Ends painting before the clock is read; the destructor would do so only after it.
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
    }
    state.counters["commands"] = static_cast<double>(screen.list.commands.size());
    state.counters["glyphs"] = static_cast<double>(screen.list.glyphs.size());
    // Keeps the divisor at least 1. An average of 5 ms gives a fraction of 0.3.
    const auto frames = std::max<benchmark::IterationCount>(1, state.iterations());
    state.counters["frame_fraction"] = totalMs / static_cast<double>(frames) / FRAME_MS;
}
// frame_fraction: time per frame as a share of one 60 Hz frame (16.7 ms).
BENCHMARK(BM_PhoneScreenFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Must precede the application object, which picks its platform plugin when constructed; a
    // value set by the caller is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
