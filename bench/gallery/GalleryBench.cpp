// The gallery's frame costs: a frame of a pinch on a 2048 x 1536 picture (time, as a share of a
// 16.7 ms frame), heap allocations per frame while a page is dragged and while a picture is
// pinched (counted by a replaced global operator new, against the empty stage's own), and the
// most full-size textures alive while paging through a gallery of 20 pictures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "../AllocationCounter.h"
#include "controls/ZoomView.h"
#include "kit/ImageLoader.h"
#include "kit/List.h"
#include "kit/PopUpManager.h"
#include "kit/Stage.h"
#include "kit/Texture.h"
#include "managers/Environment.h"
#include "models/vo/Gallery.h"
#include "platform/sim/World.h"
#include "views/popups/GalleyPopUp.h"

using bench::gAllocations;

namespace {

using Phase = platform::NativeTouch::Phase;

constexpr std::int64_t FRAME_MS = 17;
constexpr double FRAME_SECONDS = 1.0 / 60;
constexpr int PICTURES = 20;
bool gDragging = true;
double gLargestScale = 0;    // the pinch benchmark's picture did zoom       // the page drag
                             // benchmark's finger kept the list dragging
constexpr double SCALE = 2;  // the iPhone profile's pixels per point

void touch(sim::World& world, int id, Phase phase, double x, double y) {
    world.stage().touch({id, phase, x * SCALE, y * SCALE});
}

// Runs one frame per iteration after `setup`, `step` moving the fingers first; reports
// allocations per frame and the frame's time as a share of a 60 Hz frame.
template <typename Setup>
void frames(benchmark::State& state, Setup setup) {
    sim::World world;
    app::Environment::init(world.platform());
    kit::Stage stage(world.platform());
    auto step = setup(world, stage);
    world.advance(600);  // warm-up: loads, first validations, pools
    for (int i = 0; i < 60; ++i) {
        step(world);
        world.advance(FRAME_MS);
    }
    long frames = 0;
    long allocations = 0;
    double seconds = 0;
    for (auto _ : state) {
        const long before = gAllocations.load();
        const auto start = std::chrono::steady_clock::now();
        step(world);
        world.advance(FRAME_MS);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += gAllocations.load() - before;
        ++frames;
    }
    const double n = double(frames ? frames : 1);
    state.counters["allocs_per_frame"] = double(allocations) / n;
    state.counters["frame_share"] = seconds / n / FRAME_SECONDS;
}

// The frame loop of the sim world itself, to subtract.
void BM_EmptyStage(benchmark::State& state) {
    frames(state, [](sim::World&, kit::Stage&) { return [](sim::World&) {}; });
}
BENCHMARK(BM_EmptyStage)->Iterations(600);

// Two fingers about the centre of a 2048 x 1536 picture, their distance swinging between 60
// and 300 points: every frame scales, moves the pivot and keeps the picture in bounds.
void BM_PinchFrame2048(benchmark::State& state) {
    frames(state, [](sim::World& world, kit::Stage& stage) {
        auto* zoom = stage.addChild(std::make_unique<app::ZoomView>());
        zoom->setSize(375, 667);
        auto picture = std::make_unique<kit::ImageLoader>();
        picture->setSource(
            kit::Texture::fromBytes(world.images(), sim::SimImageDecoder::fakePng(2048, 1536)));
        zoom->setView(std::move(picture));
        world.advance(FRAME_MS);
        touch(world, 1, Phase::Began, 157, 333);
        touch(world, 2, Phase::Began, 217, 333);
        return [zoom, distance = 60.0, delta = 4.0](sim::World& w) mutable {
            gLargestScale = std::max(gLargestScale, zoom->view()->scaleX());
            if (distance + delta > 300 || distance + delta < 60) {
                delta = -delta;
            }
            distance += delta;
            touch(w, 1, Phase::Moved, 187 - distance / 2, 333);
            touch(w, 2, Phase::Moved, 187 + distance / 2, 333);
        };
    });
    state.counters["largest_scale"] = gLargestScale;
}
BENCHMARK(BM_PinchFrame2048)->Iterations(600);

app::GalleryPtr twentyPictures(sim::World& world) {
    world.http().route("pics.test/big",
                       sim::HttpReply::text(sim::SimImageDecoder::fakePng(2048, 1536)));
    auto gallery = std::make_shared<app::Gallery>();
    gallery->images.emplace();
    for (int i = 0; i < PICTURES; ++i) {
        auto image = std::make_shared<app::GalleryImage>();
        image->imageUrl = "http://pics.test/big_" + std::to_string(i) + ".png";
        gallery->images->push_back(std::move(image));
    }
    return gallery;
}

// A finger holds a page of the full-screen gallery and swings it 40 points to and fro: the
// list scrolls every frame, the neighbour page is in view, nothing new is made.
void BM_PageDragFrame(benchmark::State& state) {
    gDragging = true;
    frames(state, [](sim::World& world, kit::Stage& stage) {
        auto* popUp = kit::PopUpManager::forStage(stage).addPopUp(
            std::make_unique<app::GalleyPopUp>(twentyPictures(world), 5), true, true);
        world.advance(1500);
        touch(world, 1, Phase::Began, 250, 333);
        world.advance(FRAME_MS);
        for (double x = 248; x >= 200; x -= 2) {
            touch(world, 1, Phase::Moved, x, 333);
            world.advance(FRAME_MS);
        }
        return [popUp, x = 200.0, delta = 1.0](sim::World& w) mutable {
            if (x + delta > 240 || x + delta < 200) {
                delta = -delta;
            }
            x += delta;
            touch(w, 1, Phase::Moved, x, 333);
            gDragging = gDragging && popUp->list()->isDragging();
        };
    });
    state.counters["still_dragging"] = gDragging ? 1 : 0;
}
BENCHMARK(BM_PageDragFrame)->Iterations(600);

// Pages through all 20 pictures with a swipe each; counts the textures alive every frame.
void BM_PagingTwentyPictures(benchmark::State& state) {
    std::size_t most = 0;
    for (auto _ : state) {
        sim::World world;
        app::Environment::init(world.platform());
        kit::Stage stage(world.platform());
        auto* popUp = kit::PopUpManager::forStage(stage).addPopUp(
            std::make_unique<app::GalleyPopUp>(twentyPictures(world), 0), true, true);
        world.advance(1000);
        auto frame = [&] {
            world.advance(FRAME_MS);
            most = std::max(most, world.images().liveTextures());
        };
        for (int page = 1; page < PICTURES; ++page) {
            touch(world, page, Phase::Began, 330, 333);
            frame();
            for (double x = 300; x >= 60; x -= 30) {
                touch(world, page, Phase::Moved, x, 333);
                frame();
            }
            touch(world, page, Phase::Ended, 60, 333);
            for (int f = 0; f < 45; ++f) {
                frame();
            }
        }
        if (popUp->imageIndex() != PICTURES - 1) {
            state.SkipWithError("the gallery did not page to its last picture");
        }
    }
    state.counters["most_full_size_textures"] = double(most);
}
BENCHMARK(BM_PagingTwentyPictures)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
