// Heap allocations per frame of the whole app on the demo content, counted by a replaced
// global operator new: the main menu left alone (the newsticker runs, the teaser turns its
// pages, the newsticker polls every 15 s), the news list thrown up and down, and the polls of
// a few minutes told apart by whether their messages changed. The frame loop of the simulated
// device itself allocates nothing (see bench-controls' empty stage).
//
// The simulated network serves every request in process through the demo backend, so its
// work (the backend's answer, the reply's bytes, the queued delivery) lands in the app's
// frames; the counters named app_... leave it out: what a phone would spend on the same frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "../AllocationCounter.h"
#include "SimSession.h"
#include "kit/Stage.h"
#include "models/MenuModel.h"
#include "models/NewstickerModel.h"
#include "navigation/ScreenNavigator.h"

using bench::gAllocations;

namespace {

constexpr std::int64_t FRAME_MS = 17;
constexpr int NEWS_ITEM = 5;

// The allocations made while the simulated network works, told by the client's work observer.
class NetworkShare {
public:
    explicit NetworkShare(sim::SimHttpClient& http) : mHttp(http) {
        mHttp.setWorkObserver([this](bool begins) { onWork(begins); });
    }
    ~NetworkShare() { mHttp.setWorkObserver(nullptr); }
    NetworkShare(const NetworkShare&) = delete;
    NetworkShare& operator=(const NetworkShare&) = delete;

    long allocations() const { return mAllocations; }
    long works() const { return mWorks; }

private:
    void onWork(bool begins) {
        if (begins) {
            if (mDepth++ == 0) {
                mStartedAt = gAllocations.load();
            }
            ++mWorks;
        } else if (--mDepth == 0) {
            mAllocations += gAllocations.load() - mStartedAt;
        }
    }

    sim::SimHttpClient& mHttp;
    int mDepth = 0;
    long mStartedAt = 0;
    long mAllocations = 0;
    long mWorks = 0;
};

// One frame's allocations: all of them, the network's among them, and whether it used the
// network at all.
struct Frame {
    long all = 0;
    long network = 0;
    bool usedNetwork = false;
    long app() const { return all - network; }
};

Frame advanceFrame(velantis_sim::SimSession& session, const NetworkShare& network) {
    const long before = gAllocations.load();
    const long networkBefore = network.allocations();
    const long worksBefore = network.works();
    session.advance(FRAME_MS);
    return {gAllocations.load() - before, network.allocations() - networkBefore,
            network.works() != worksBefore};
}

struct Counted {
    long frames = 0;
    long allocations = 0;
    long framesWithAllocations = 0;
    long most = 0;
    long appAllocations = 0;
    long appFramesWithAllocations = 0;
    long appMost = 0;
    long networkFrames = 0;
    long appOnNetworkFrames = 0;
    void add(const Frame& frame) {
        ++frames;
        allocations += frame.all;
        framesWithAllocations += frame.all > 0 ? 1 : 0;
        most = std::max(most, frame.all);
        appAllocations += frame.app();
        appFramesWithAllocations += frame.app() > 0 ? 1 : 0;
        appMost = std::max(appMost, frame.app());
        if (frame.usedNetwork) {
            ++networkFrames;
            appOnNetworkFrames += frame.app();
        }
    }
};

double perFrame(long count, long frames) {
    return double(count) / double(frames ? frames : 1);
}

// allocs_per_frame over all frames; frames_allocating: how many of them allocated at all, so
// that one network reply (the newsticker's poll) can be told from a cost of every frame. The
// app_ counters leave the simulated network out; app_allocs_per_network_frame is the app's own
// share of a frame in which a request went out or a reply came in.
void report(benchmark::State& state, const Counted& counted) {
    state.counters["allocs_per_frame"] = perFrame(counted.allocations, counted.frames);
    state.counters["frames_allocating"] = double(counted.framesWithAllocations);
    state.counters["most_in_a_frame"] = double(counted.most);
    state.counters["app_allocs_per_frame"] = perFrame(counted.appAllocations, counted.frames);
    state.counters["app_frames_allocating"] = double(counted.appFramesWithAllocations);
    state.counters["app_most_in_a_frame"] = double(counted.appMost);
    state.counters["network_frames"] = double(counted.networkFrames);
    state.counters["app_allocs_per_network_frame"] =
        perFrame(counted.appOnNetworkFrames, counted.networkFrames);
}

void BM_MenuIdle(benchmark::State& state) {
    velantis_sim::SimSession session({});
    NetworkShare network(session.world().http());
    session.advance(20000);  // start-up, pictures, a teaser turn and a poll seen once
    Counted counted;
    for (auto _ : state) {
        counted.add(advanceFrame(session, network));
    }
    report(state, counted);
}
// 900 frames: 15 s, one newsticker poll and three teaser pages among them.
BENCHMARK(BM_MenuIdle)->Iterations(900);

void BM_NewsListThrown(benchmark::State& state) {
    velantis_sim::SimSession session({});
    NetworkShare network(session.world().http());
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
        counted.add(advanceFrame(session, network));
    }
    report(state, counted);
}
BENCHMARK(BM_NewsListThrown)->Iterations(900);

// The menu left alone for several minutes: every poll cycle (from one poll's frame to the
// next's: the request, the reply, the ticker taking it in, the teaser turns between) counted
// as the app's allocations, apart for the polls whose messages changed (the demo's change
// every minute) and those that brought the same ones again.
void BM_NewstickerPolls(benchmark::State& state) {
    velantis_sim::SimSession session({});
    NetworkShare network(session.world().http());
    session.advance(20000);
    // Whether the last reply changed the messages; the bench's own copy is not counted.
    std::vector<std::string> lastPieces;
    bool changed = false;
    long benchAllocations = 0;
    auto watch = app::NewstickerModel::instance().onComplete(
        [&](const app::NewstickerModel::Pieces& pieces) {
            const long before = gAllocations.load();
            changed = pieces != lastPieces;
            lastPieces = pieces;
            benchAllocations += gAllocations.load() - before;
        });
    long polls[2] = {0, 0};  // unchanged, changed
    long appAllocations[2] = {0, 0};
    long networkAllocations = 0;
    for (auto _ : state) {
        long cycle = 0;
        bool started = false;
        // One cycle: up to the frame after the next poll's, so that the ticker has taken it in.
        for (int frame = 0; frame < 2 * 900; ++frame) {
            const long benchBefore = benchAllocations;
            const Frame counted = advanceFrame(session, network);
            cycle += counted.app() - (benchAllocations - benchBefore);
            if (counted.usedNetwork) {
                networkAllocations += counted.network;
                started = true;
            } else if (started) {
                break;
            }
        }
        ++polls[changed ? 1 : 0];
        appAllocations[changed ? 1 : 0] += cycle;
    }
    state.counters["polls_unchanged"] = double(polls[0]);
    state.counters["polls_changed"] = double(polls[1]);
    state.counters["app_allocs_per_unchanged_poll"] = perFrame(appAllocations[0], polls[0]);
    state.counters["app_allocs_per_changed_poll"] = perFrame(appAllocations[1], polls[1]);
    state.counters["network_allocs_per_poll"] = perFrame(networkAllocations, polls[0] + polls[1]);
}
// Twelve cycles of 15 s: three minutes, so both kinds of poll come up.
BENCHMARK(BM_NewstickerPolls)->Iterations(12);

}  // namespace

BENCHMARK_MAIN();
