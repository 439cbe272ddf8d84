// A list of 500 realistic rows (a quad background, a label, an image) scrolled by thrown
// drags for 600 frames. Reports the time per frame as a fraction of a 60 Hz frame (16.7 ms)
// and heap allocations per frame after a first pass, counted by the global operator new below.
// The simulated clock itself allocates a little per frame (its task queue); that share is
// measured on idle frames and reported apart, so the kit_ counters are the kit's own.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "kit/Image.h"
#include "kit/Label.h"
#include "kit/List.h"
#include "kit/ListItemRenderer.h"
#include "kit/Quad.h"
#include "kit/Stage.h"
#include "kit/Texture.h"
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
    Scene(bool virtualLayout) : stage(world.platform()) {
        auto texture =
            kit::Texture::fromBytes(world.images(), sim::SimImageDecoder::fakePng(120, 120), 2);
        auto created = std::make_unique<kit::List>();
        created->setSize(stage.stageWidth(), stage.stageHeight());
        created->setUseVirtualLayout(virtualLayout);
        created->setItemRendererFactory([texture] { return std::make_unique<BenchRow>(texture); });
        std::vector<std::any> items;
        for (int i = 0; i < ROWS; ++i) {
            items.emplace_back(std::string("Row number ") + std::to_string(i) + " of the list");
        }
        created->setDataProvider(std::move(items));
        list = stage.addChild(std::move(created));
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
    std::size_t run(std::size_t& throwFrames) {
        std::size_t throwAllocations = 0;
        const double middle = stage.stageHeight() / 2;
        for (int f = 0; f < FRAMES; ++f) {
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

}  // namespace

BENCHMARK_MAIN();
