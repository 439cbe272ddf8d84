// Render-list building for a realistic tree: 2,000 display objects of which 200 are text
// fields. Counts heap allocations per frame through a replaced global operator new.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "kit/DisplayObjectContainer.h"
#include "kit/Quad.h"
#include "kit/Stage.h"
#include "kit/TextBlockTextRenderer.h"
#include "platform/sim/World.h"

namespace {
std::size_t gAllocations = 0;
}  // namespace

// GCC cannot see that these replace the global pair, and warns about free() on new's memory.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr double FRAME_MS = 1000.0 / 60.0;

// Draws nothing: the figures are the kit's, not a renderer's.
class NullRenderer : public platform::Renderer {
public:
    void render(const platform::RenderList& list) override { commands = list.commands.size(); }
    std::size_t commands = 0;
};

// 100 rows, each a container with 18 quads and 2 text fields: 2,000 objects below the rows.
struct Scene {
    sim::World world;
    NullRenderer renderer;
    std::unique_ptr<kit::Stage> stage;
    std::vector<kit::DisplayObjectContainer*> rows;
    std::int64_t now = 0;

    Scene() {
        world.platform().renderer = &renderer;
        stage = std::make_unique<kit::Stage>(world.platform());
        for (int r = 0; r < 100; ++r) {
            auto* row = stage->addChild(std::make_unique<kit::DisplayObjectContainer>());
            row->setY(r * 40.0);
            for (int q = 0; q < 18; ++q) {
                auto* quad = row->addChild(std::make_unique<kit::Quad>(10, 10, 0x3E4146));
                quad->setX(q * 12.0);
            }
            for (int t = 0; t < 2; ++t) {
                auto* text = row->addChild(std::make_unique<kit::TextBlockTextRenderer>());
                text->setText("Player " + std::to_string(r) + " - Court " + std::to_string(t));
                text->setPosition(220, t * 18.0);
            }
            rows.push_back(row);
        }
        for (int i = 0; i < 3; ++i) {
            frame();  // validate the text fields and size the lists
        }
    }

    void frame() {
        now += 16;
        stage->advanceFrame(now);
    }
};

using Clock = std::chrono::steady_clock;

void reportFrames(benchmark::State& state, Clock::time_point start, std::size_t allocations,
                  std::size_t commands) {
    const double frames = static_cast<double>(state.iterations());
    const double msPerFrame =
        std::chrono::duration<double, std::milli>(Clock::now() - start).count() / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["commands"] = static_cast<double>(commands);
    state.counters["ms_per_frame"] = msPerFrame;
    state.counters["share_of_16.7ms"] = msPerFrame / FRAME_MS;
}

// Nothing changed: the frame runs input, clock and validation and builds nothing.
void BM_FrameNothingChanged(benchmark::State& state) {
    Scene scene;
    const std::size_t before = gAllocations;
    const auto start = Clock::now();
    for (auto _ : state) {
        scene.frame();
    }
    reportFrames(state, start, gAllocations - before, scene.renderer.commands);
}
BENCHMARK(BM_FrameNothingChanged);

// Every row moves every frame: the whole list is built again.
void BM_FramePositionsChange(benchmark::State& state) {
    Scene scene;
    double offset = 0;
    const std::size_t before = gAllocations;
    const auto start = Clock::now();
    for (auto _ : state) {
        offset = offset > 100 ? 0 : offset + 1;
        for (auto* row : scene.rows) {
            row->setX(offset);
        }
        scene.frame();
    }
    reportFrames(state, start, gAllocations - before, scene.renderer.commands);
}
BENCHMARK(BM_FramePositionsChange);

// The building alone, as a renderer-facing figure.
void BM_BuildRenderList(benchmark::State& state) {
    Scene scene;
    kit::RenderList list;
    scene.stage->buildRenderList(list);
    const std::size_t before = gAllocations;
    const auto start = Clock::now();
    for (auto _ : state) {
        scene.stage->buildRenderList(list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    reportFrames(state, start, gAllocations - before, list.commands.size());
    state.counters["glyphs"] = static_cast<double>(list.glyphs.size());
}
BENCHMARK(BM_BuildRenderList);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
