// Steady-state costs of the control library: heap allocations per frame of a running spinner,
// a pulled list and a pressed row (counted by a replaced global operator new), and the file
// system calls of resolving a known image address.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "controls/BaseListRenderer.h"
#include "controls/LocalImageCache.h"
#include "controls/PullToRefreshButton.h"
#include "controls/Spinner.h"
#include "kit/List.h"
#include "kit/Quad.h"
#include "kit/Stage.h"
#include "managers/Environment.h"
#include "platform/sim/World.h"

namespace {
std::atomic<long> gAllocations{0};
}

// All kept out of line: inlined, the compiler would see malloc and free meet new and delete.
__attribute__((noinline)) void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr std::int64_t FRAME_MS = 17;

// Runs `frames` frames after a warm-up and reports allocations per frame.
template <typename Setup>
void framesAllocationFree(benchmark::State& state, Setup setup) {
    sim::World world;
    app::Environment::init(world.platform());
    kit::Stage stage(world.platform());
    auto touch = setup(world, stage);
    world.advance(300);  // warm-up: first validations, pools, timers
    long frames = 0;
    long allocations = 0;
    for (auto _ : state) {
        long before = gAllocations.load();
        touch(world);  // what moves in this frame (a pull), counted with it
        world.advance(FRAME_MS);
        allocations += gAllocations.load() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(allocations) / double(frames ? frames : 1);
}

class Row : public app::BaseListRenderer {
protected:
    void initialize() override {
        app::BaseListRenderer::initialize();
        setBackgroundSkin(std::make_unique<kit::Quad>(320, 40));
    }
};

// The frame loop of the sim world itself, to subtract: its clock re-queues the frame task
// every frame (a node in its time-ordered queue and in its index by id).
void BM_EmptyStage(benchmark::State& state) {
    framesAllocationFree(state, [](sim::World&, kit::Stage&) { return [](sim::World&) {}; });
}
BENCHMARK(BM_EmptyStage)->Iterations(600);

void BM_SpinnerRunning(benchmark::State& state) {
    framesAllocationFree(state, [](sim::World&, kit::Stage& stage) {
        auto* spinner = stage.addChild(std::make_unique<app::Spinner>());
        spinner->setSize(40, 40);
        spinner->start();
        return [](sim::World&) {};
    });
}
BENCHMARK(BM_SpinnerRunning)->Iterations(600);

void BM_PressedRow(benchmark::State& state) {
    framesAllocationFree(state, [](sim::World& world, kit::Stage& stage) {
        auto list = std::make_unique<kit::List>();
        list->setSize(320, 400);
        list->setItemRendererFactory([] { return std::make_unique<Row>(); });
        list->setDataProvider({std::any(1), std::any(2)});
        stage.addChild(std::move(list));
        world.advance(20);
        world.stage().touch({1, platform::NativeTouch::Phase::Began, 100, 20});
        return [](sim::World&) {};  // the finger rests: long-press watch and hover timer
    });
}
BENCHMARK(BM_PressedRow)->Iterations(20);

void BM_PulledList(benchmark::State& state) {
    framesAllocationFree(state, [](sim::World&, kit::Stage& stage) {
        auto created = std::make_unique<kit::List>();
        created->setSize(320, 400);
        created->setHasElasticEdges(true);
        auto* list = stage.addChild(std::move(created));
        auto* button = stage.addChild(std::make_unique<app::PullToRefreshButton>());
        button->setOffset(1000);
        button->setScroller(list);
        return [list, pull = 0.0](sim::World&) mutable {
            pull = pull >= 90 ? 10 : pull + 1;
            list->setVerticalScrollPosition(-pull);
        };
    });
}
BENCHMARK(BM_PulledList)->Iterations(600);

void BM_ResolveKnownImage(benchmark::State& state) {
    sim::World world;
    app::Environment::init(world.platform());
    world.http().route("/a.png", sim::HttpReply::text(sim::SimImageDecoder::fakePng(4, 4)));
    auto& cache = app::LocalImageCache::instance();
    const std::string url = "http://h/a.png";
    cache.resolve(url);
    world.advance(10);
    world.files().resetCallCounts();
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.resolve(url));
    }
    state.counters["file_calls"] = world.files().totalCalls();
}
BENCHMARK(BM_ResolveKnownImage);

}  // namespace

BENCHMARK_MAIN();
