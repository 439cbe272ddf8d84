// Heap allocations per frame of the whole app on the demo content, counted by a replaced
// global operator new: the main menu left alone (the newsticker runs, the teaser turns its
// pages, the newsticker polls every 15 s) and the news list thrown up and down. The frame
// loop of the simulated device itself allocates nothing (see bench-controls' empty stage).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

#include "../AllocationCounter.h"
#include "SimSession.h"
#include "kit/Stage.h"
#include "managers/ScreenNavigator.h"
#include "models/MenuModel.h"

using bench::gAllocations;

namespace {

constexpr std::int64_t FRAME_MS = 17;
constexpr int NEWS_ITEM = 5;

struct Counted {
    long frames = 0;
    long allocations = 0;
    long framesWithAllocations = 0;
    long most = 0;
    void add(long made) {
        allocations += made;
        framesWithAllocations += made > 0 ? 1 : 0;
        most = std::max(most, made);
        ++frames;
    }
};

// allocs_per_frame over all frames; frames_allocating: how many of them allocated at all, so
// that one network reply (the newsticker's poll) can be told from a cost of every frame.
void report(benchmark::State& state, const Counted& counted) {
    state.counters["allocs_per_frame"] =
        double(counted.allocations) / double(counted.frames ? counted.frames : 1);
    state.counters["frames_allocating"] = double(counted.framesWithAllocations);
    state.counters["most_in_a_frame"] = double(counted.most);
}

void BM_MenuIdle(benchmark::State& state) {
    velantis_sim::SimSession session({});
    session.advance(20000);  // start-up, pictures, a teaser turn and a poll seen once
    Counted counted;
    for (auto _ : state) {
        const long before = gAllocations.load();
        session.advance(FRAME_MS);
        counted.add(gAllocations.load() - before);
    }
    report(state, counted);
}
// 900 frames: 15 s, one newsticker poll and three teaser pages among them.
BENCHMARK(BM_MenuIdle)->Iterations(900);

void BM_NewsListThrown(benchmark::State& state) {
    velantis_sim::SimSession session({});
    session.advance(6000);
    app::ScreenNavigator::instance().setMenuItem(app::MenuModel::instance().getById(NEWS_ITEM));
    session.advance(3000);
    const double w = session.stage()->stageWidth();
    const double h = session.stage()->stageHeight();
    bool up = true;
    auto throwOnce = [&] {
        session.drag(w / 2, up ? h * 0.8 : h * 0.3, w / 2, up ? h * 0.3 : h * 0.8, 100);
        up = !up;
    };
    for (int i = 0; i < 4; ++i) {  // every row seen once
        throwOnce();
        session.advance(1500);
    }
    Counted counted;
    for (auto _ : state) {
        if (counted.frames % 90 == 0) {
            throwOnce();  // the finger's own frames are not counted
        }
        const long before = gAllocations.load();
        session.advance(FRAME_MS);
        counted.add(gAllocations.load() - before);
    }
    report(state, counted);
}
BENCHMARK(BM_NewsListThrown)->Iterations(900);

}  // namespace

BENCHMARK_MAIN();
