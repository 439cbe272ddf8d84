// Real frames of the app: the demo content's menu and news list on a simulated phone, painted
// through the desktop's Qt renderer at the device's pixel size. Each row gives its time as a
// share of one 60 Hz frame (`frame_fraction`).
//
//   full/uncached   every picture scaled again at each paint, the whole stage painted
//   full            the whole stage, pictures from the scaled-picture cache
//   ticker          the next frame of the idle menu: only what the newsticker changed
//   throw           a frame of the menu list thrown upwards: only what changed
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "DesktopFontMetrics.h"
#include "DesktopImageDecoder.h"
#include "PainterRenderer.h"
#include "RenderDiff.h"
#include "SimSession.h"
#include "models/MenuModel.h"
#include "navigation/ScreenNavigator.h"

namespace {

constexpr double FRAME_MS = 1000.0 / 60.0;
constexpr int NEWS_ITEM = 5;

// Two consecutive frames of one situation and the ports that drew them.
struct Frames {
    std::unique_ptr<desktop::DesktopFontMetrics> fonts;
    std::unique_ptr<desktop::DesktopImageDecoder> images;
    std::unique_ptr<velantis_sim::SimSession> session;
    platform::RenderList before;
    platform::RenderList after;
    int width = 0;
    int height = 0;
    double scale = 1;
};

enum class Situation { MenuIdle, MenuThrown, News };

std::unique_ptr<Frames> record(const std::string& device, Situation situation) {
    auto frames = std::make_unique<Frames>();
    frames->fonts = std::make_unique<desktop::DesktopFontMetrics>();
    frames->images = std::make_unique<desktop::DesktopImageDecoder>();
    velantis_sim::SimSession::Options options;
    options.device = device;
    auto* fonts = frames->fonts.get();
    auto* images = frames->images.get();
    options.beforeStart = [fonts, images](platform::Platform& ports) {
        ports.fonts = fonts;
        ports.images = images;
    };
    frames->session = std::make_unique<velantis_sim::SimSession>(options);
    auto& session = *frames->session;
    session.advance(6000);
    const double w = session.stage()->stageWidth();
    const double h = session.stage()->stageHeight();
    if (situation == Situation::News) {
        app::ScreenNavigator::instance().setMenuItem(app::MenuModel::instance().getById(NEWS_ITEM));
        session.advance(3000);
    } else if (situation == Situation::MenuThrown) {
        session.drag(w / 2, h * 0.8, w / 2, h * 0.3, 120);
        session.advance(34);
    }
    frames->before = session.world().renderer().lastFrame();
    session.advance(17);
    frames->after = session.world().renderer().lastFrame();
    const auto& profile = session.world().profile();
    frames->width = profile.resolutionX;
    frames->height = profile.resolutionY;
    frames->scale = session.stage()->contentScaleFactor();
    return frames;
}

using Recorded = std::map<std::pair<std::string, Situation>, std::unique_ptr<Frames>>;

Recorded& recorded() {
    static Recorded frames;
    return frames;
}

Frames& frames(const std::string& device, Situation situation) {
    auto& slot = recorded()[{device, situation}];
    if (!slot) {
        slot = record(device, situation);
    }
    return *slot;
}

enum class Paint { FullUncached, Full, Changed };

void paintFrames(benchmark::State& state, const std::string& device, Situation situation,
                 Paint mode) {
    auto& f = frames(device, situation);
    desktop::PainterRenderer renderer(*f.fonts, *f.images);
    renderer.setScaledCacheEnabled(mode != Paint::FullUncached);
    QImage target(f.width, f.height, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::white);
    const QTransform toDevice = QTransform::fromScale(f.scale, f.scale);
    {
        QPainter warm(&target);
        renderer.paint(warm, f.before, toDevice);  // what is on screen before the frame
    }
    std::optional<QRect> dirty;
    if (mode == Paint::Changed) {
        const auto changed = desktop::RenderDiff::changed(f.before, f.after);
        dirty =
            changed
                ? toDevice.mapRect(QRectF(changed->x, changed->y, changed->width, changed->height))
                      .toAlignedRect()
                      .intersected(target.rect())
                : QRect();
    }
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QPainter painter(&target);
        const QRect area = dirty ? *dirty : target.rect();
        if (!area.isEmpty()) {
            painter.setClipRect(area);
            painter.fillRect(area, Qt::white);
            renderer.paint(painter, f.after, toDevice, dirty);
        }
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
    }
    const auto count = std::max<benchmark::IterationCount>(1, state.iterations());
    state.counters["frame_fraction"] = totalMs / static_cast<double>(count) / FRAME_MS;
    const double area = dirty ? static_cast<double>(dirty->width()) * dirty->height()
                              : static_cast<double>(f.width) * f.height;
    state.counters["area_share"] = area / (static_cast<double>(f.width) * f.height);
    state.counters["commands"] = static_cast<double>(f.after.commands.size());
}

void registerAll() {
    struct Row {
        const char* name;
        Situation situation;
        Paint paint;
    };
    const Row rows[] = {
        {"menu/full/uncached", Situation::MenuIdle, Paint::FullUncached},
        {"menu/full", Situation::MenuIdle, Paint::Full},
        {"menu/ticker", Situation::MenuIdle, Paint::Changed},
        {"menu/throw/full/uncached", Situation::MenuThrown, Paint::FullUncached},
        {"menu/throw", Situation::MenuThrown, Paint::Changed},
        {"news/full/uncached", Situation::News, Paint::FullUncached},
        {"news/full", Situation::News, Paint::Full},
    };
    for (const char* device : {"iphone", "android-phone"}) {
        for (const auto& row : rows) {
            const std::string name = std::string(device) + "/" + row.name;
            benchmark::RegisterBenchmark(name.c_str(),
                                         [d = std::string(device), row](benchmark::State& s) {
                                             paintFrames(s, d, row.situation, row.paint);
                                         })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The sessions go while the app's single instances still live: left to the exit, they
    // would outlive the style providers they reset.
    recorded().clear();
    return 0;
}
