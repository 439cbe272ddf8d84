// A list of 500 realistic rows (a quad background, a label, an image) scrolled by thrown
// drags for 600 frames. Reports the time per frame as a fraction of a 60 Hz frame (16.7 ms)
// and heap allocations per frame after a first pass, counted by the global operator new below.
// The simulated clock itself allocates a little per frame (its task queue); that share is
// measured on idle frames and reported apart, so the kit_ counters are the kit's own.
//
// BM_AllRows: a list that makes every row, as the main menu does, of 22, 1,000 and 10,000 rows:
// an idle frame (nothing moves), a frame in which only a small quad over the list moves (as
// the menu's newsticker runs) and a frame of a throw, in microseconds, with allocations per
// frame and the process's resident memory once the list is built (`rss_mb`; run one row at a
// time with --benchmark_filter for a figure of that row alone).
// BM_GalleryGrid: a grid of 20, 500 and 5,000 pictures in two columns of tiles (a picture each,
// fetched from the simulated network): the CPU to open it (to its first frame), the thumbnails
// asked for and the renderers made by then, a thrown frame, allocations and memory.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <new>
#include <string>

#include "kit/Image.h"
#include "kit/ImageLoader.h"
#include "kit/Label.h"
#include "kit/List.h"
#include "kit/ListItemRenderer.h"
#include "kit/Quad.h"
#include "kit/Stage.h"
#include "kit/Texture.h"
#include "kit/TiledRowsLayout.h"
#include "platform/sim/SimImageDecoder.h"
#include "platform/sim/World.h"

namespace {
std::size_t sAllocations = 0;
}

// Out of line, so the compiler does not pair the malloc and free it would otherwise see.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++sAllocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr int FRAMES = 600;
constexpr int ROWS = 500;
constexpr int CYCLE = 100;  // frames per thrown drag
constexpr int DRAG_FRAMES = 6;

class BenchRow : public kit::ListItemRenderer {
public:
    explicit BenchRow(std::shared_ptr<const kit::Texture> texture) {
        setBackgroundSkin(std::make_unique<kit::Quad>(10, 10, 0xF4F4F4));
        mImage = addChild(std::make_unique<kit::Image>(std::move(texture)));
        mImage->setSize(60, 60);
        mImage->setPosition(8, 8);
        mLabel = addChild(std::make_unique<kit::Label>());
        mLabel->setPosition(80, 26);
        mLabel->setWidth(220);
    }

protected:
    void commitData() override {
        if (const auto* text = std::any_cast<std::string>(&data())) {
            mLabel->setText(*text);
        }
    }

private:
    kit::Image* mImage = nullptr;
    kit::Label* mLabel = nullptr;
};

struct Scene {
    static constexpr int CYCLE_FRAMES = CYCLE;

    explicit Scene(bool virtualLayout, int rows = ROWS) : stage(world.platform()) {
        auto texture =
            kit::Texture::fromBytes(world.images(), sim::SimImageDecoder::fakePng(120, 120), 2);
        auto created = std::make_unique<kit::List>();
        created->setSize(stage.stageWidth(), stage.stageHeight());
        created->setUseVirtualLayout(virtualLayout);
        created->setItemRendererFactory([texture] { return std::make_unique<BenchRow>(texture); });
        std::vector<std::any> items;
        for (int i = 0; i < rows; ++i) {
            items.emplace_back(std::string("Row number ") + std::to_string(i) + " of the list");
        }
        created->setDataProvider(std::move(items));
        list = stage.addChild(std::move(created));
        ticker = stage.addChild(std::make_unique<kit::Quad>(40, 10, 0x333333));
        step();
    }

    // A frame in which only something over the list moves, as a running newsticker does.
    void tick() {
        ticker->setX(static_cast<double>(frame % 100));
        step();
    }

    // Exactly one frame of the 60 Hz clock.
    void step() {
        ++frame;
        world.advance(frame * 1000 / 60 - world.now());
    }

    void touch(platform::NativeTouch::Phase phase, double y) {
        const double scale = stage.contentScaleFactor();
        world.stage().touch({1, phase, stage.stageWidth() / 2 * scale, y * scale});
    }

    // Allocations per frame of the simulated clock alone: the list at rest, nothing to draw.
    double harnessAllocationsPerFrame() {
        for (int i = 0; i < 200 && list->isScrolling(); ++i) {
            step();
        }
        step();
        const std::size_t before = sAllocations;
        for (int i = 0; i < 60; ++i) {
            step();
        }
        return static_cast<double>(sAllocations - before) / 60;
    }

    // 600 frames of thrown drags, alternating direction near the ends. Returns the
    // allocations made in frames after the finger lifted.
    std::size_t run(std::size_t& throwFrames, int frames = FRAMES) {
        std::size_t throwAllocations = 0;
        const double middle = stage.stageHeight() / 2;
        for (int f = 0; f < frames; ++f) {
            const int phase = f % CYCLE;
            if (phase == 0) {
                up = list->verticalScrollPosition() < list->maxVerticalScrollPosition() / 2;
                touch(platform::NativeTouch::Phase::Began, middle);
            } else if (phase <= DRAG_FRAMES) {
                touch(platform::NativeTouch::Phase::Moved, middle + (up ? -40 : 40) * phase);
            } else if (phase == DRAG_FRAMES + 1) {
                touch(platform::NativeTouch::Phase::Ended, middle + (up ? -40 : 40) * DRAG_FRAMES);
            }
            const std::size_t before = sAllocations;
            step();
            if (phase > DRAG_FRAMES + 1) {
                throwAllocations += sAllocations - before;
                ++throwFrames;
            }
        }
        return throwAllocations;
    }

    sim::World world;
    kit::Stage stage;
    kit::List* list = nullptr;
    kit::Quad* ticker = nullptr;
    std::int64_t frame = 0;
    bool up = true;
};

void BM_ListThrownScroll(benchmark::State& state) {
    Scene scene(state.range(0) != 0);
    std::size_t throwFrames = 0;
    scene.run(throwFrames);  // first pass: every renderer and buffer is made
    throwFrames = 0;
    std::size_t allocations = 0;
    std::size_t throwAllocations = 0;
    double seconds = 0;
    int passes = 0;
    const double harness = scene.harnessAllocationsPerFrame();
    const double startPosition = scene.list->verticalScrollPosition();
    for (auto _ : state) {
        const std::size_t before = sAllocations;
        const auto start = std::chrono::steady_clock::now();
        throwAllocations += scene.run(throwFrames);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += sAllocations - before;
        ++passes;
    }
    const double frames = static_cast<double>(passes) * FRAMES;
    state.counters["frame_of_16.7ms"] = seconds / frames / (1.0 / 60);
    const double perThrowFrame =
        throwFrames ? static_cast<double>(throwAllocations) / static_cast<double>(throwFrames) : 0;
    state.counters["harness_allocs_per_frame"] = harness;
    state.counters["kit_allocs_per_frame"] = static_cast<double>(allocations) / frames - harness;
    state.counters["kit_allocs_per_throw_frame"] = perThrowFrame - harness;
    state.counters["renderers"] = static_cast<double>(scene.list->rendererCount());
    state.counters["moved"] =
        scene.list->verticalScrollPosition() != startPosition || scene.list->isScrolling() ? 1 : 0;
}

BENCHMARK(BM_ListThrownScroll)->Arg(0)->Arg(1)->ArgName("virtual")->Unit(benchmark::kMillisecond);

double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb / 1024;
        }
    }
    return 0;
}

// Idle and thrown frames of a list that makes every row.
void BM_AllRows(benchmark::State& state) {
    Scene scene(false, static_cast<int>(state.range(0)));
    const double rss = residentMegabytes();
    std::size_t throwFrames = 0;
    scene.run(throwFrames);
    const double harness = scene.harnessAllocationsPerFrame();
    double idleSeconds = 0;
    double tickerSeconds = 0;
    double throwSeconds = 0;
    std::size_t idleAllocations = 0;
    std::size_t throwAllocations = 0;
    std::size_t idleFrames = 0;
    throwFrames = 0;
    for (auto _ : state) {
        // A short throw, then frames at rest.
        const std::size_t before = sAllocations;
        const auto start = std::chrono::steady_clock::now();
        scene.run(throwFrames, Scene::CYCLE_FRAMES);
        throwSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        throwAllocations += sAllocations - before;
        for (int i = 0; i < 200 && scene.list->isScrolling(); ++i) {
            scene.step();
        }
        const std::size_t idleBefore = sAllocations;
        const auto idleStart = std::chrono::steady_clock::now();
        for (int i = 0; i < 60; ++i) {
            scene.step();
        }
        idleSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - idleStart).count();
        idleAllocations += sAllocations - idleBefore;
        idleFrames += 60;
        const auto tickerStart = std::chrono::steady_clock::now();
        for (int i = 0; i < 60; ++i) {
            scene.tick();
        }
        tickerSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - tickerStart).count();
    }
    const double passes =
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["idle_frame_us"] = idleSeconds / static_cast<double>(idleFrames) * 1e6;
    state.counters["ticker_frame_us"] = tickerSeconds / static_cast<double>(idleFrames) * 1e6;
    state.counters["thrown_frame_us"] = throwSeconds / (passes * Scene::CYCLE_FRAMES) * 1e6;
    state.counters["idle_allocs_per_frame"] =
        static_cast<double>(idleAllocations) / static_cast<double>(idleFrames) - harness;
    state.counters["thrown_allocs_per_frame"] =
        static_cast<double>(throwAllocations) / (passes * Scene::CYCLE_FRAMES) - harness;
    state.counters["rss_mb"] = rss;
}
BENCHMARK(BM_AllRows)
    ->Arg(22)
    ->Arg(1000)
    ->Arg(10000)
    ->ArgName("rows")
    ->Unit(benchmark::kMillisecond);

class BenchTile : public kit::ListItemRenderer {
public:
    BenchTile() {
        setSize(150, 112);
        mPicture = addChild(std::make_unique<kit::ImageLoader>());
        mPicture->setSize(150, 112);
    }

protected:
    void commitData() override {
        if (const auto* url = std::any_cast<std::string>(&data())) {
            mPicture->setSource(*url);
        }
    }

private:
    kit::ImageLoader* mPicture = nullptr;
};

void BM_GalleryGrid(benchmark::State& state) {
    const int pictures = static_cast<int>(state.range(0));
    sim::World world;
    world.http().route("pics.test/", sim::HttpReply::text(sim::SimImageDecoder::fakePng(240, 180)));
    kit::Stage stage(world.platform());
    std::vector<std::any> items;
    for (int i = 0; i < pictures; ++i) {
        items.emplace_back("http://pics.test/thumb_" + std::to_string(i) + ".png");
    }
    const auto open = std::chrono::steady_clock::now();
    auto created = std::make_unique<kit::List>();
    created->setSize(stage.stageWidth(), stage.stageHeight());
    auto layout = std::make_unique<kit::TiledRowsLayout>();
    layout->setUseSquareTiles(false);
    layout->setRequestedColumnCount(2);
    layout->setGap(1);
    created->setLayout(std::move(layout));
    created->setItemRendererFactory([] { return std::make_unique<BenchTile>(); });
    created->setDataProvider(std::move(items));
    kit::List* list = stage.addChild(std::move(created));
    world.advanceFrames(1);
    const double openMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - open).count();
    const double asked = static_cast<double>(world.http().requests().size());
    const double renderers = static_cast<double>(list->rendererCount());
    world.advance(500);  // the thumbnails arrive
    const double rss = residentMegabytes();

    // Thrown down and back up, a frame at a time.
    const double scale = stage.contentScaleFactor();
    const double x = stage.stageWidth() / 2 * scale;
    bool down = true;
    double seconds = 0;
    std::size_t allocations = 0;
    std::size_t frames = 0;
    for (auto _ : state) {
        const double from = stage.stageHeight() * (down ? 0.7 : 0.3) * scale;
        const double to = stage.stageHeight() * (down ? 0.3 : 0.7) * scale;
        world.stage().touch({1, platform::NativeTouch::Phase::Began, x, from});
        for (int i = 1; i <= 6; ++i) {
            world.stage().touch(
                {1, platform::NativeTouch::Phase::Moved, x, from + (to - from) * i / 6});
            world.advanceFrames(1);
        }
        world.stage().touch({1, platform::NativeTouch::Phase::Ended, x, to});
        const std::size_t before = sAllocations;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 60; ++i) {
            world.advanceFrames(1);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += sAllocations - before;
        frames += 60;
        down = !down;
    }
    const double n = static_cast<double>(std::max<std::size_t>(1, frames));
    state.counters["open_ms"] = openMs;
    state.counters["thumbnails_asked_at_open"] = asked;
    state.counters["renderers_at_open"] = renderers;
    state.counters["thrown_frame_us"] = seconds / n * 1e6;
    state.counters["thrown_allocs_per_frame"] = static_cast<double>(allocations) / n;
    state.counters["rss_mb"] = rss;
}
BENCHMARK(BM_GalleryGrid)
    ->Arg(20)
    ->Arg(500)
    ->Arg(5000)
    ->ArgName("pictures")
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
