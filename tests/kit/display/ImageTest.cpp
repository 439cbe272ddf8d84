/*
 * Follows pictures from encoded bytes to the screen: as textures and atlas regions, as nine-slice
 * images, through the asset manager, and through loaders that fetch from the web or from files.
 * Texture sizes are in points, that is pixels divided by the texture's scale, while source regions
 * stay in pixels. Loading is asynchronous, so tests start it, advance the simulated clock and then
 * read the results. The counters of the simulated decoder and web client show whether work was
 * shared, postponed or repeated.
 */
#include <gtest/gtest.h>

#include <string>

#include "kit/AssetManager.h"
#include "kit/Image.h"
#include "kit/ImageLoader.h"
#include "kit/Stage.h"
#include "kit/TextureAtlas.h"
#include "platform/sim/World.h"

namespace {

using sim::SimImageDecoder;

// Region numbers are pixels of the picture. The asset manager test also writes this text beside a
// theme.png, the name given in imagePath.
constexpr const char* ATLAS_XML = R"(<?xml version="1.0" encoding="utf-8"?>
<TextureAtlas imagePath="theme.png">
  <SubTexture name="icon-close" x="0" y="0" width="40" height="20"/>
  <SubTexture name="menu-renderer-up" x="40" y="0" width="48" height="48"/>
</TextureAtlas>)";

TEST(ImageTest, AtlasRegionsAtScaleTwoShowAtHalfTheirPixels) {
    sim::World world;
    auto texture = kit::Texture::fromBytes(world.images(), SimImageDecoder::fakePng(128, 64), 2);
    ASSERT_NE(texture, nullptr);
    EXPECT_DOUBLE_EQ(texture->width(), 64);
    kit::TextureAtlas atlas(texture, ATLAS_XML);
    ASSERT_TRUE(atlas.isValid());
    auto close = atlas.getTexture("icon-close");
    ASSERT_NE(close, nullptr);
    EXPECT_DOUBLE_EQ(close->width(), 20);
    EXPECT_DOUBLE_EQ(close->height(), 10);
    // The region keeps its pixels, 40 x 20, although width and height above report 20 x 10 points
    // at scale 2.
    EXPECT_EQ(close->region(), (kit::Rectangle{0, 0, 40, 20}));
    EXPECT_EQ(atlas.getTexture("menu-renderer-up")->region(), (kit::Rectangle{40, 0, 48, 48}));
    EXPECT_EQ(atlas.getTexture("missing"), nullptr);
    // Names are selected by prefix, so icon-close is left out.
    EXPECT_EQ(atlas.getNames("menu"), (std::vector<std::string>{"menu-renderer-up"}));
    // Text that does not parse leaves an atlas that reports itself invalid, so callers have to ask
    // isValid().
    EXPECT_FALSE(kit::TextureAtlas(texture, "<nothing").isValid());
}

TEST(ImageTest, TexturesReleaseTheirHandleWithTheLastUser) {
    sim::World world;
    auto texture = kit::Texture::fromBytes(world.images(), SimImageDecoder::fakePng(8, 8));
    // A sub-texture shares the handle of its parent, so the count stays at 1. It also keeps that
    // handle alive after the parent pointer is dropped, and the handle goes only with the
    // sub-texture.
    auto sub = kit::Texture::fromTexture(texture, {0, 0, 4, 4});
    EXPECT_EQ(world.images().liveTextures(), 1u);
    texture.reset();
    EXPECT_EQ(world.images().liveTextures(), 1u);
    sub.reset();
    EXPECT_EQ(world.images().liveTextures(), 0u);
    EXPECT_EQ(kit::Texture::fromBytes(world.images(), "not a picture"), nullptr);
}

TEST(ImageTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
    sim::World world;
    kit::Stage stage(world.platform());
    auto texture = kit::Texture::fromBytes(world.images(), SimImageDecoder::fakePng(48, 48), 2);
    auto* image = stage.addChild(std::make_unique<kit::Image>(texture));
    image->setScale9Grid(kit::Rectangle{2, 2, 20, 20});  // points: 24 x 24 texture
    image->setSize(100, 50);
    world.advanceFrames(1);
    const auto& commands = world.renderer().lastFrame().commands;
    // The nine parts come row by row from the top left. The grid leaves borders of 2 points on
    // each side (24 - 2 - 20 = 2), so at 100 x 50 the middle column is 100 - 4 = 96 wide and the
    // last part starts at 98,48. Sources are in pixels at scale 2: the top middle part starts at 2
    // * 2 = 4 and is 20 * 2 = 40 wide, and the bottom row starts at 22 * 2 = 44.
    ASSERT_EQ(commands.size(), 9u);
    EXPECT_DOUBLE_EQ(commands[0].rect.width, 2);
    EXPECT_DOUBLE_EQ(commands[1].rect.x, 2);
    EXPECT_DOUBLE_EQ(commands[1].rect.width, 96);
    EXPECT_DOUBLE_EQ(commands[1].source.x, 4);
    EXPECT_DOUBLE_EQ(commands[1].source.width, 40);
    EXPECT_DOUBLE_EQ(commands[8].rect.x, 98);
    EXPECT_DOUBLE_EQ(commands[8].rect.y, 48);
    EXPECT_DOUBLE_EQ(commands[8].source.y, 44);
}

TEST(ImageTest, AssetManagerLoadsPicturesAndAtlasesAtItsScale) {
    sim::World world;
    const std::string dir = world.files().storageDirectory() + "/assets";
    world.files().createDirectory(dir);
    world.files().writeFile(dir + "/theme.png", SimImageDecoder::fakePng(128, 64));
    world.files().writeFile(dir + "/theme.xml", ATLAS_XML);
    world.files().writeFile(dir + "/keyvisual_portrait.jpg", SimImageDecoder::fakePng(20, 40));
    // One unusable file among good ones: it must add an error without stopping the queue.
    world.files().writeFile(dir + "/broken.png", "garbage");
    kit::AssetManager assets(world.platform(), 2);
    for (const char* name : {"theme.png", "theme.xml", "keyvisual_portrait.jpg", "broken.png"}) {
        assets.enqueue(dir + "/" + name);
    }
    std::vector<double> progress;
    assets.loadQueue([&](double ratio) { progress.push_back(ratio); });
    EXPECT_TRUE(progress.empty());  // never inside the call
    world.advance(10);
    ASSERT_FALSE(progress.empty());
    EXPECT_DOUBLE_EQ(progress.back(), 1.0);
    // The final ratio is reported exactly once, so a caller may take 1.0 as its signal to go on.
    EXPECT_EQ(std::count(progress.begin(), progress.end(), 1.0), 1);
    // Pictures are found by file name without directory or extension, and atlas regions by their
    // own names through the same call. Both are scaled by 2: 20 pixels become 10 points and 40
    // become 20.
    EXPECT_DOUBLE_EQ(assets.getTexture("keyvisual_portrait")->width(), 10);
    EXPECT_DOUBLE_EQ(assets.getTexture("icon-close")->width(), 20);
    EXPECT_NE(assets.getTextureAtlas("theme"), nullptr);
    EXPECT_EQ(assets.getTexture("broken"), nullptr);
    EXPECT_EQ(assets.errors().size(), 1u);
}

TEST(ImageTest, AnOnDemandPictureIsDecodedAtTheFirstRequestOnly) {
    sim::World world;
    const std::string dir = world.files().storageDirectory() + "/assets";
    world.files().createDirectory(dir);
    world.files().writeFile(dir + "/keyvisual_portrait.jpg", SimImageDecoder::fakePng(20, 40));
    world.files().writeFile(dir + "/broken.jpg", "garbage");
    kit::AssetManager assets(world.platform(), 2);
    assets.addOnDemand(dir + "/keyvisual_portrait.jpg");
    assets.addOnDemand(dir + "/broken.jpg");
    assets.addOnDemand(dir + "/missing.jpg");
    assets.loadQueue([](double) {});
    world.advance(10);
    // Registering the files and running the queue touches no picture data, not even for the broken
    // and missing ones.
    EXPECT_EQ(world.images().decodeCalls(), 0);
    EXPECT_EQ(world.images().probeCalls(), 0);

    auto first = assets.getTexture("keyvisual_portrait");
    ASSERT_NE(first, nullptr);
    EXPECT_DOUBLE_EQ(first->width(), 10);
    // The second request returns the same texture object, and the decode count stays at 1.
    EXPECT_EQ(assets.getTexture("keyvisual_portrait"), first);
    EXPECT_EQ(world.images().decodeCalls(), 1);

    // A file that cannot be used is tried once and recorded: its header shows it is no
    // picture, so it is never decoded.
    EXPECT_EQ(assets.getTexture("broken"), nullptr);
    EXPECT_EQ(assets.getTexture("broken"), nullptr);
    EXPECT_EQ(assets.getTexture("missing"), nullptr);
    // Five requests for three names cost two probes and one decode. The repeated request for
    // broken adds neither a probe nor a second error.
    EXPECT_EQ(world.images().probeCalls(), 2);
    EXPECT_EQ(world.images().decodeCalls(), 1);
    EXPECT_EQ(assets.errors().size(), 2u);
}

// Gives each test a fresh world and stage. The world is declared first because the stage is built
// from it and has to be destroyed before it.
class ImageLoaderTest : public ::testing::Test {
protected:
    ImageLoaderTest() : stage(world.platform()) {}
    sim::World world;
    kit::Stage stage;
};

TEST_F(ImageLoaderTest, ScaleModesFitInsideAndFillAndCrop) {
    struct Case {
        kit::ImageLoader::ScaleMode mode;
        int pixelsW, pixelsH;
        kit::Rectangle expected;
        bool clipped;
    };
    // The box is 320 x 480. For 1000 x 500 the ratios are 0.32 and 0.96. Fitting takes the
    // smaller, giving 320 x 160 centred at y = (480 - 160) / 2 = 160. Filling takes the larger,
    // giving 960 x 480 at x = (320 - 960) / 2 = -320, and needs a clip for the overhang. For 500 x
    // 1000 the smaller ratio is 0.48, giving 240 x 480 at x = 40.
    const Case cases[] = {
        {kit::ImageLoader::ScaleMode::FitInside, 1000, 500, {0, 160, 320, 160}, false},
        {kit::ImageLoader::ScaleMode::FitInside, 500, 1000, {40, 0, 240, 480}, false},
        {kit::ImageLoader::ScaleMode::FillAndCrop, 1000, 500, {-320, 0, 960, 480}, true},
        {kit::ImageLoader::ScaleMode::Stretch, 1000, 500, {0, 0, 320, 480}, false},
    };
    for (const auto& c : cases) {
        auto* loader = stage.addChild(std::make_unique<kit::ImageLoader>());
        loader->setSize(320, 480);
        loader->setScaleMode(c.mode);
        loader->setSource(kit::Texture::fromBytes(world.images(),
                                                  SimImageDecoder::fakePng(c.pixelsW, c.pixelsH)));
        world.advanceFrames(1);
        // The loader shows its picture as its first child. The cast is unchecked, so this line
        // depends on that order.
        auto* image = static_cast<kit::Image*>(loader->getChildAt(0));
        EXPECT_EQ((kit::Rectangle{image->x(), image->y(), image->width(), image->height()}),
                  c.expected);
        EXPECT_EQ(loader->clipRect().has_value(), c.clipped);
        // Disposing of the loader lets the next case start with an empty stage.
        stage.removeChild(loader, true);
    }
}

TEST_F(ImageLoaderTest, LoadsFromTheWebRaisesCompleteAndSharesTheCache) {
    world.http().route("a.png", sim::HttpReply::text(SimImageDecoder::fakePng(64, 32)));
    // This reply arrives normally but its body is no picture, so the error comes from decoding.
    // The next route fails in the transfer itself. Both must end in the same event.
    world.http().route("bad.png", sim::HttpReply::text("<html>error</html>"));
    world.http().route("gone.png", sim::HttpReply::ioError());
    kit::TextureCache cache(2);
    std::vector<std::string> events;
    auto make = [&](const std::string& url) {
        auto* loader = stage.addChild(std::make_unique<kit::ImageLoader>());
        loader->setTextureCache(&cache);
        // A scoped connection disconnects when it is destroyed, so a local one would drop its
        // listener as soon as make returns. The static vector keeps the listeners connected while
        // the loads run.
        static std::vector<kit::ScopedConnection> connections;
        connections.push_back(loader->addEventListener(
            kit::ImageLoader::EVENT_COMPLETE,
            [&events, url](kit::Event&) { events.push_back("complete " + url); }));
        connections.push_back(loader->addEventListener(
            kit::ImageLoader::EVENT_ERROR,
            [&events, url](kit::Event&) { events.push_back("error " + url); }));
        loader->setSource(url);
        return loader;
    };
    auto* first = make("http://x/a.png");
    make("http://x/bad.png");
    make("http://x/gone.png");
    world.advance(50);
    EXPECT_DOUBLE_EQ(first->width(), 64);
    EXPECT_TRUE(first->isLoaded());
    // Made after the first load has finished, so the picture can come from the shared cache. The
    // loader still raises its own complete event, the last entry in the list.
    auto* second = make("http://x/a.png");
    world.advanceFrames(1);
    EXPECT_TRUE(second->isLoaded());
    EXPECT_EQ(world.http().requestsTo("a.png").size(), 1u);  // from the cache
    EXPECT_EQ(events,
              (std::vector<std::string>{"complete http://x/a.png", "error http://x/bad.png",
                                        "error http://x/gone.png", "complete http://x/a.png"}));
}

TEST_F(ImageLoaderTest, DelayedTextureCreationMakesOnePicturePerInterval) {
    const std::string names[] = {"p0", "p1", "p2"};
    for (const std::string& name : names) {
        world.http().route(name, sim::HttpReply::text(SimImageDecoder::fakePng(4, 4)));
    }
    // The duration is in seconds while the world advances in milliseconds: 0.5 here matches the
    // steps of 500 below. The first picture is made right away and each further one waits an
    // interval, so the decode count goes 1, 2, 3.
    kit::ImageLoader::setTextureQueueDuration(0.5);
    std::vector<kit::ImageLoader*> loaders;
    for (const std::string& name : names) {
        auto* loader = stage.addChild(std::make_unique<kit::ImageLoader>());
        loader->setDelayTextureCreation(true);
        loader->setSource("http://x/" + name);
        loaders.push_back(loader);
    }
    world.advance(40);
    EXPECT_EQ(world.images().decodeCalls(), 1);
    world.advance(500);
    EXPECT_EQ(world.images().decodeCalls(), 2);
    world.advance(500);
    EXPECT_EQ(world.images().decodeCalls(), 3);
    EXPECT_TRUE(loaders[2]->isLoaded());
    // The interval is static and would carry over into later tests in the same process.
    kit::ImageLoader::setTextureQueueDuration(0.25);
}

// A loader drawn before it is on any stage (a panel built and validated first, added later)
// loads once it joins one; one taken off the stage while its picture is queued loads on its
// return.
TEST_F(ImageLoaderTest, LoadsOnceItJoinsAStage) {
    world.http().route("a.png", sim::HttpReply::text(SimImageDecoder::fakePng(64, 32)));
    auto early = std::make_unique<kit::ImageLoader>();
    early->setSource("http://x/a.png");
    // Validation off the stage must not start a load that is then lost: the source has to remain
    // pending until the loader is added.
    early->validate();
    world.advance(50);
    EXPECT_FALSE(early->isLoaded());
    auto* loader = stage.addChild(std::move(early));
    world.advance(50);
    EXPECT_TRUE(loader->isLoaded());
    EXPECT_DOUBLE_EQ(loader->width(), 64);

    world.http().route("b.png", sim::HttpReply::text(SimImageDecoder::fakePng(8, 8)));
    auto* ahead = stage.addChild(std::make_unique<kit::ImageLoader>());
    ahead->setDelayTextureCreation(true);
    ahead->setSource("http://x/b.png");
    auto* queued = stage.addChild(std::make_unique<kit::ImageLoader>());
    queued->setDelayTextureCreation(true);
    // The query makes this a different address that the same route still answers.
    queued->setSource("http://x/b.png?again");
    world.advance(50);
    ASSERT_TRUE(ahead->isLoaded());
    ASSERT_FALSE(queued->isLoaded());  // its picture waits a queue interval
    // Holding the loader in away keeps the raw pointer queued valid while it is off the stage. The
    // long advance that follows shows that its turn in the queue does not load it there.
    auto away = stage.removeChild(queued);
    world.advance(1000);
    EXPECT_FALSE(queued->isLoaded());
    stage.addChild(std::move(away));
    world.advance(1000);
    EXPECT_TRUE(queued->isLoaded());
}

TEST_F(ImageLoaderTest, ReadsFilesLater) {
    // The extension names no picture type, so the load has to go by the file's bytes. A plain path
    // as source is read from storage and not requested from the web.
    const std::string path = world.files().storageDirectory() + "/pic.dat";
    world.files().writeFile(path, SimImageDecoder::fakePng(10, 20));
    auto* loader = stage.addChild(std::make_unique<kit::ImageLoader>());
    loader->setSource(path);
    world.advanceFrames(1);
    world.advanceFrames(1);
    EXPECT_TRUE(loader->isLoaded());
    EXPECT_DOUBLE_EQ(loader->height(), 20);
}

}  // namespace
