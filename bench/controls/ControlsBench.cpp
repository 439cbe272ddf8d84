// Steady-state costs of the control library: heap allocations per frame of a running spinner,
// a pulled list, a pressed row and a thrown schedule day page (counted by a replaced global
// operator new), the file system calls of resolving a known image address, and the time to
// build a schedule day page of 120 match rows.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "../AllocationCounter.h"
#include "Main.h"
#include "controls/BaseListRenderer.h"
#include "controls/LocalImageCache.h"
#include "controls/PullToRefreshButton.h"
#include "controls/Spinner.h"
#include "kit/GroupedList.h"
#include "kit/List.h"
#include "kit/Quad.h"
#include "kit/Stage.h"
#include "managers/Environment.h"
#include "models/MenuModel.h"
#include "navigation/ScreenNavigator.h"
#include "platform/sim/World.h"
#include "views/renderers/schedule/ScheduleDayRenderer.h"
#include "views/screens/ScheduleScreen.h"

using bench::gAllocations;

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

// A day of play of 12 courts with 10 matches each: singles and doubles, live, completed and
// scheduled, so every kind of row and cell is built.
std::string busyDayReply() {
    constexpr int COURTS = 12;
    constexpr int MATCHES = 10;
    constexpr std::int64_t NOON = 1373889600;
    std::string players;
    for (int p = 0; p < 40; ++p) {
        players += (p ? "," : "") + std::string("\"p") + std::to_string(p) +
                   R"(": {"forename": "Forename", "surname": "Surname)" + std::to_string(p) +
                   R"(", "country": ")" + (p % 3 ? "GER" : "FRA") + "\"}";
    }
    std::string matches;
    std::string courts;
    std::string courtMap;
    for (int c = 0; c < COURTS; ++c) {
        std::string keys;
        for (int m = 0; m < MATCHES; ++m) {
            const std::string key = "m" + std::to_string(c) + "_" + std::to_string(m);
            const bool isDouble = m % 4 == 3;
            std::string refs;
            for (int p = 0; p < (isDouble ? 4 : 2); ++p) {
                refs += (p ? ",\"p" : "\"p") + std::to_string((c * 7 + m * 3 + p) % 40) + "\"";
            }
            matches += (matches.empty() ? "" : ",") + std::string("\"") + key +
                       R"(": {"status": )" + std::to_string(m % 3) + R"(, "time": )" +
                       std::to_string(NOON) + R"(, "follows": )" + (m ? "1" : "0") +
                       R"(, "ptA": "30", "ptB": "15", "players": [)" + refs +
                       R"(], "sets": [{"a": 6, "b": 4}, {"a": 3, "b": 6}, {"a": 5, "b": 2}]})";
            keys += (m ? ",\"" : "\"") + key + "\"";
        }
        courts += (c ? "," : "") + std::string(R"({"id": "c)") + std::to_string(c) +
                  R"(", "matches": [)" + keys + "]}";
        courtMap += (c ? "," : "") + std::string("\"c") + std::to_string(c) + "\": \"Court " +
                    std::to_string(c) + "\"";
    }
    return R"({"sequence_map": {"d": )" + std::to_string(NOON) + R"(}, "player_map": {)" + players +
           R"(}, "court_map": {)" + courtMap + R"(}, "match_map": {)" + matches +
           R"(}, "days": [{"sequence": "d", "courts": [)" + courts + "]}]}";
}

// The whole app on a phone with the live scores of that day open.
struct ScoresApp {
    sim::World world{"iphone"};
    std::unique_ptr<app::Main> main;

    ScoresApp() {
        world.installPackage();
        world.clock().setWallTimeMs(1373889600000);
        world.http().route("getappstructure", sim::HttpReply::text(R"([{"id": 12, "display_type": 1,
            "content_type": 2, "title": "Scores"}])"));
        world.http().route("getschedule", sim::HttpReply::text(busyDayReply()));
        world.http().route("getlivemessages", sim::HttpReply::text(R"({"live_messages": []})"));
        app::ScreenNavigator::install();
        main = app::Main::start(world.platform());
        world.advance(2500);
        auto& navigator = app::ScreenNavigator::instance();
        navigator.setMenuItem(app::MenuModel::instance().getById(12));
        world.advance(2000);
    }
    app::ScheduleDayRenderer* page() {
        auto* screen =
            dynamic_cast<app::ScheduleScreen*>(app::ScreenNavigator::instance().activeScreen());
        return screen ? dynamic_cast<app::ScheduleDayRenderer*>(
                            screen->dayList()->itemToItemRenderer(0))
                      : nullptr;
    }
};

// A day page of 12 courts x 10 matches thrown up and down (or, with `throws` false, left at
// rest: the app's own background work, such as the newsticker's poll, to subtract): nothing may
// be allocated in the frames between the throws once every row has been seen.
void scheduleDayFrames(benchmark::State& state, bool throws) {
    ScoresApp scores;
    auto* page = scores.page();
    if (!page) {
        state.SkipWithError("no day page");
        return;
    }
    auto* list = page->list();
    auto throwOnce = [&](bool down) {
        list->scrollToPosition(0, down ? list->maxVerticalScrollPosition() : 0, 1.5);
    };
    // Warm-up: one throw each way, so every row has been drawn.
    for (bool down : {true, false}) {
        throwOnce(down);
        scores.world.advance(2000);
    }
    long frames = 0;
    long allocations = 0;
    bool down = true;
    for (auto _ : state) {
        if (throws && frames % 90 == 0) {
            throwOnce(down);
            down = !down;
        }
        const long before = gAllocations.load();
        scores.world.advance(FRAME_MS);
        allocations += gAllocations.load() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(allocations) / double(frames ? frames : 1);
}

void BM_ScheduleDayThrown(benchmark::State& state) {
    scheduleDayFrames(state, true);
}
BENCHMARK(BM_ScheduleDayThrown)->Iterations(900);

void BM_ScheduleDayAtRest(benchmark::State& state) {
    scheduleDayFrames(state, false);
}
BENCHMARK(BM_ScheduleDayAtRest)->Iterations(900);

// Building that day page from its data: the grouped list, 120 match rows and their cells,
// measured and laid out.
void BM_ScheduleDayBuild(benchmark::State& state) {
    ScoresApp scores;
    auto* page = scores.page();
    if (!page) {
        state.SkipWithError("no day page");
        return;
    }
    const auto* shown = std::any_cast<app::ScheduleDayPtr>(&page->data());
    if (!shown || !*shown) {
        state.SkipWithError("no day");
        return;
    }
    const app::ScheduleDay day = **shown;
    int rows = 0;
    for (auto _ : state) {
        page->setData(std::make_shared<app::ScheduleDay>(day));
        page->validate();
        page->list()->validate();
        rows = 0;
        for (const auto& group : page->list()->dataProvider()) {
            rows += static_cast<int>(group.items.size());
        }
    }
    state.counters["rows"] = rows;
    state.SetLabel("one build of the page");
}
BENCHMARK(BM_ScheduleDayBuild)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
