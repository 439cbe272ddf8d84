// Real frames of the app: the demo content's menu and news list on a simulated phone, painted
// through the desktop's Qt renderer at the device's pixel size. Each row gives its time as a
// share of one 60 Hz frame (`frame_fraction`).
//
//   full/uncached   every picture scaled again at each paint, the whole stage painted
//   full            the whole stage, pictures from the scaled-picture cache
//   ticker          the next frame of the idle menu: only what the newsticker changed
//   throw           a frame of the menu list thrown upwards: only what changed
//   zoom/pinch      every frame of a two-finger zoom on a full-screen gallery picture, painted
//                   in turn; zoom/double-tap the frames of the double tap's zoom animation.
//                   Besides the mean they give the median (`p50_ms`) and the worst (`worst_ms`)
//   scores, order-of-play  the live scores and the order of play's day page, painted whole
//
// Every row also counts the heap allocations of the renderer's paint: `allocs_per_paint` those
// of operator new, `heap_blocks_per_paint` every block of the C heap (Qt's containers take
// theirs with malloc). With VELANTIS_BENCH_ALLOC_TRACE set, each row also prints the call
// chains that allocated during its paints.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../AllocationCounter.h"
#include "../HeapTrace.h"
#include "DesktopFontMetrics.h"
#include "DesktopImageDecoder.h"
#include "PainterRenderer.h"
#include "QtEnvironment.h"
#include "RenderDiff.h"
#include "SimSession.h"
#include "kit/List.h"
#include "models/MenuModel.h"
#include "navigation/ScreenNavigator.h"
#include "views/screens/GalleryScreen.h"

namespace {

constexpr double FRAME_MS = 1000.0 / 60.0;
constexpr int NEWS_ITEM = 5;
constexpr int GALLERY_ITEM = 1371;
constexpr int SCORES_ITEM = 3;
constexpr int ORDER_OF_PLAY_ITEM = 4;

bool tracing() {
    return qEnvironmentVariableIsSet("VELANTIS_BENCH_ALLOC_TRACE");
}

// The allocations of the renderer's paints, both counts and (when traced) their call chains.
class PaintAllocations {
public:
    PaintAllocations() { bench::HeapTrace::clear(); }

    template <typename Paint>
    void measure(Paint&& paint) {
        const long news = bench::gAllocations.load();
        const long blocks = bench::gHeapBlocks.load();
        {
            bench::HeapTrace::Window window(tracing());
            paint();
        }
        mNews += bench::gAllocations.load() - news;
        mBlocks += bench::gHeapBlocks.load() - blocks;
        ++mPaints;
    }

    void report(benchmark::State& state, const std::string& title) const {
        const double paints = static_cast<double>(std::max(1L, mPaints));
        state.counters["allocs_per_paint"] = static_cast<double>(mNews) / paints;
        state.counters["heap_blocks_per_paint"] = static_cast<double>(mBlocks) / paints;
        if (tracing()) {
            bench::HeapTrace::report(title.c_str(), paints);
        }
    }

private:
    long mNews = 0;
    long mBlocks = 0;
    long mPaints = 0;
};

void reportTimes(benchmark::State& state, std::vector<double>& times) {
    if (times.empty()) {
        return;
    }
    std::sort(times.begin(), times.end());
    state.counters["p50_ms"] = times[times.size() / 2];
    state.counters["worst_ms"] = times.back();
}

// Two consecutive frames of one situation and the ports that drew them.
struct Frames {
    std::unique_ptr<desktop::DesktopFontMetrics> fonts;
    std::unique_ptr<desktop::DesktopImageDecoder> images;
    std::unique_ptr<velantis_sim::SimSession> session;
    platform::RenderList before;
    platform::RenderList after;
    std::vector<platform::RenderList> sequence;  // zooms: every frame, in order
    int width = 0;
    int height = 0;
    double scale = 1;
};

enum class Situation { MenuIdle, MenuThrown, News, Scores, OrderOfPlay, ZoomPinch, ZoomDoubleTap };

// Opens the demo's first gallery and its first picture full-screen, then zooms into it,
// keeping every frame drawn meanwhile.
void recordZoom(velantis_sim::SimSession& session, Situation situation,
                std::vector<platform::RenderList>& sequence) {
    app::ScreenNavigator::instance().setMenuItem(app::MenuModel::instance().getById(GALLERY_ITEM));
    session.advance(3000);
    auto* grid = dynamic_cast<app::GalleryScreen*>(app::ScreenNavigator::instance().activeScreen());
    auto* tile = grid ? grid->list()->itemToItemRenderer(0) : nullptr;
    if (!tile) {
        return;
    }
    const kit::Rectangle r = tile->bounds(nullptr);
    session.tap(r.x + r.width / 2, r.y + r.height / 2);
    session.advance(3000);
    auto& world = session.world();
    const double w = session.stage()->stageWidth();
    const double h = session.stage()->stageHeight();
    auto keep = [&] {
        world.advanceFrames(1);
        sequence.push_back(world.renderer().lastFrame());
    };
    using Phase = platform::NativeTouch::Phase;
    if (situation == Situation::ZoomPinch) {
        const int a = world.touch(Phase::Began, w / 2 - 40, h / 2);
        const int b = world.touch(Phase::Began, w / 2 + 40, h / 2);
        keep();
        constexpr int STEPS = 40;
        for (int i = 1; i <= STEPS; ++i) {
            const double apart = 80 + 200.0 * i / STEPS;
            world.touch(Phase::Moved, w / 2 - apart / 2, h / 2, a);
            world.touch(Phase::Moved, w / 2 + apart / 2, h / 2, b);
            keep();
        }
        world.touch(Phase::Ended, w / 2 - 140, h / 2, a);
        world.touch(Phase::Ended, w / 2 + 140, h / 2, b);
        keep();
        return;
    }
    session.doubleTap(w / 2, h / 2);
    for (int i = 0; i < 30; ++i) {
        keep();
    }
}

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
    if (situation == Situation::News || situation == Situation::Scores ||
        situation == Situation::OrderOfPlay) {
        const int item = situation == Situation::News     ? NEWS_ITEM
                         : situation == Situation::Scores ? SCORES_ITEM
                                                          : ORDER_OF_PLAY_ITEM;
        app::ScreenNavigator::instance().setMenuItem(app::MenuModel::instance().getById(item));
        session.advance(3000);
    } else if (situation == Situation::MenuThrown) {
        session.drag(w / 2, h * 0.8, w / 2, h * 0.3, 120);
        session.advance(34);
    } else if (situation == Situation::ZoomPinch || situation == Situation::ZoomDoubleTap) {
        recordZoom(session, situation, frames->sequence);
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

void paintFrames(benchmark::State& state, const std::string& title, const std::string& device,
                 Situation situation, Paint mode) {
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
    PaintAllocations allocations;
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QPainter painter(&target);
        const QRect area = dirty ? *dirty : target.rect();
        if (!area.isEmpty()) {
            painter.setClipRect(area);
            painter.fillRect(area, Qt::white);
            allocations.measure([&] { renderer.paint(painter, f.after, toDevice, dirty); });
        }
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        totalMs += times.back();
    }
    const auto count = std::max<benchmark::IterationCount>(1, state.iterations());
    state.counters["frame_fraction"] = totalMs / static_cast<double>(count) / FRAME_MS;
    allocations.report(state, title);
    reportTimes(state, times);
    const double area = dirty ? static_cast<double>(dirty->width()) * dirty->height()
                              : static_cast<double>(f.width) * f.height;
    state.counters["area_share"] = area / (static_cast<double>(f.width) * f.height);
    state.counters["commands"] = static_cast<double>(f.after.commands.size());
}

// Paints the frames of a zoom one after another with one renderer, as the window would.
void paintSequence(benchmark::State& state, const std::string& title, const std::string& device,
                   Situation situation) {
    auto& f = frames(device, situation);
    if (f.sequence.empty()) {
        state.SkipWithError("the gallery did not open");
        return;
    }
    desktop::PainterRenderer renderer(*f.fonts, *f.images);
    QImage target(f.width, f.height, QImage::Format_ARGB32_Premultiplied);
    const QTransform toDevice = QTransform::fromScale(f.scale, f.scale);
    // The picture showed at rest before the fingers came (the window painted it then).
    {
        QPainter warm(&target);
        renderer.paint(warm, f.sequence.front(), toDevice);
    }
    std::vector<double> times;
    PaintAllocations allocations;
    for (auto _ : state) {
        for (const auto& list : f.sequence) {
            const auto start = std::chrono::steady_clock::now();
            QPainter painter(&target);
            painter.fillRect(target.rect(), Qt::white);
            allocations.measure([&] { renderer.paint(painter, list, toDevice); });
            painter.end();
            benchmark::DoNotOptimize(target.constBits());
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
    }
    double total = 0;
    for (double t : times) {
        total += t;
    }
    state.counters["frames"] = static_cast<double>(f.sequence.size());
    state.counters["frame_fraction"] = total / static_cast<double>(times.size()) / FRAME_MS;
    allocations.report(state, title);
    reportTimes(state, times);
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
        {"scores/full", Situation::Scores, Paint::Full},
        {"order-of-play/full", Situation::OrderOfPlay, Paint::Full},
    };
    for (const char* device : {"iphone", "android-phone"}) {
        for (const auto& row : rows) {
            const std::string name = std::string(device) + "/" + row.name;
            benchmark::RegisterBenchmark(name.c_str(),
                                         [name, d = std::string(device), row](benchmark::State& s) {
                                             paintFrames(s, name, d, row.situation, row.paint);
                                         })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
        for (const auto& [row, situation] :
             {std::pair{"zoom/pinch", Situation::ZoomPinch},
              std::pair{"zoom/double-tap", Situation::ZoomDoubleTap}}) {
            const std::string name = std::string(device) + "/" + row;
            benchmark::RegisterBenchmark(
                name.c_str(), [name, d = std::string(device), situation = situation](
                                  benchmark::State& s) { paintSequence(s, name, d, situation); })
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
    // As the window paints; with the variable set, as Qt would by itself (for comparisons).
    if (!qEnvironmentVariableIsSet("VELANTIS_BENCH_QT_PAINT_THREADS")) {
        desktop::limitPaintThreads();
    }
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The sessions go while the app's single instances still live: left to the exit, they
    // would outlive the style providers they reset.
    recorded().clear();
    return 0;
}
