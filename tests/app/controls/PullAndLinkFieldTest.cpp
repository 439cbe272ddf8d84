/*
 * Runs the pull-to-refresh button, the link text field, the image loader with its disk cache, and
 * the simulated file system inside a sim::World. The control tests follow one order: initialise
 * app::Environment from the world's platform, put controls on a kit::Stage, then advance the world
 * so that frames, replies and springs take place before anything is checked. Views and cache meet
 * in LocalImageCache: a view claims an address while it downloads, the picture becomes a file
 * copy, and later views are pointed at that file. Request and file call counts show which path was
 * taken.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

#include "controls/LinkTextField.h"
#include "controls/LocalImageCache.h"
#include "controls/LocalImageLoader.h"
#include "controls/PullToRefreshButton.h"
#include "controls/PullToRefreshButtonIcon.h"
#include "kit/List.h"
#include "kit/Stage.h"
#include "managers/Environment.h"
#include "platform/sim/World.h"

namespace {

using app::PullToRefreshButton;

// Holds a 320 by 400 elastic list and a button that needs a pull of 100 and is at least 36 high.
// The numbers in the tests follow from these.
class PullToRefreshTest : public ::testing::Test {
protected:
    PullToRefreshTest() {
        app::Environment::init(world.platform());
        auto created = std::make_unique<kit::List>();
        created->setSize(320, 400);
        created->setHasElasticEdges(true);
        // The stage takes ownership; the members keep plain pointers, which are valid only while
        // the stage or the list still holds the object.
        list = stage.addChild(std::move(created));
        auto made = std::make_unique<PullToRefreshButton>();
        made->setOffset(100);
        made->setMinHeight(36);
        auto texture =
            kit::Texture::fromBytes(world.images(), sim::SimImageDecoder::fakePng(56, 56), 2);
        made->setDefaultIcon(std::make_unique<app::PullToRefreshButtonIcon>(texture, 0));
        button = stage.addChild(std::move(made));
        // Moves the button from the stage into the list. From here on it lives and ends with the
        // list, which the last test of this fixture depends on.
        button->setScroller(list);
        // The connection is kept in a member so that the listener outlasts the constructor, and so
        // that a test can put its own in its place.
        refreshes = button->addEventListener(PullToRefreshButton::EVENT_REFRESH,
                                             [this](kit::Event&) { ++refreshCount; });
        world.advance(20);
    }

    // Order matters: the stage is built from the world's platform, and members end in reverse, so
    // the listener goes first, then the stage with its controls, and the world last.
    sim::World world;
    kit::Stage stage{world.platform()};
    kit::List* list = nullptr;
    PullToRefreshButton* button = nullptr;
    kit::ScopedConnection refreshes;
    int refreshCount = 0;
};

TEST_F(PullToRefreshTest, SitsBehindTheContentAndFollowsThePull) {
    EXPECT_EQ(button->parent(), list);
    EXPECT_EQ(list->getChildIndex(button), 0);
    EXPECT_EQ(button->width(), 320);
    EXPECT_FALSE(button->touchable());

    list->setVerticalScrollPosition(20);  // ordinary scrolling
    EXPECT_EQ(button->alpha(), 0);
    // A pull of 60 out of 100 gives 0.6 for both the alpha and the icon's ratio, and a height of
    // 60 because that is above the minimum of 36.
    list->setVerticalScrollPosition(-60);
    EXPECT_EQ(button->height(), 60);
    EXPECT_DOUBLE_EQ(button->alpha(), 0.6);
    auto* icon = dynamic_cast<app::PullToRefreshButtonIcon*>(button->currentIcon());
    ASSERT_NE(icon, nullptr);
    EXPECT_DOUBLE_EQ(icon->ratio(), 0.6);
    // The ratio can be read at once, but the rotation is read only after validation has brought
    // the image up to date. The angle is about 3.77 radians, more than half a turn, so it must not
    // come back wrapped to a negative one.
    icon->validate();
    EXPECT_NEAR(icon->image()->rotation(), 0.6 * 2 * std::numbers::pi, 1e-9);  // 216 degrees
    EXPECT_EQ(refreshCount, 0);

    // The pull alone would give a height of 20, so the minimum of 36 takes over.
    list->setVerticalScrollPosition(-20);
    EXPECT_EQ(button->height(), 36);  // never below its minimum
}

TEST_F(PullToRefreshTest, FullPullRefreshesAndSpringsBack) {
    // Exactly the offset, so the threshold itself already counts as a full pull. The check asks
    // for at least one refresh and leaves the exact number open.
    list->setVerticalScrollPosition(-100);
    EXPECT_GE(refreshCount, 1);
    world.advance(400);
    EXPECT_EQ(list->verticalScrollPosition(), 0);
    EXPECT_EQ(button->alpha(), 0);
}

// Replaces the fixture's listener instead of adding a second one: were both still connected, the
// count below would be 2.
TEST_F(PullToRefreshTest, ARefreshThatEndsTheButtonWithItsScrollerIsSafe) {
    // A menu's refresh can go back to a new root screen, ending the list and the button in
    // the middle of the button's own scroll listener.
    refreshes = button->addEventListener(PullToRefreshButton::EVENT_REFRESH, [this](kit::Event&) {
        ++refreshCount;
        // The second argument disposes of the list along with removing it, and the button goes too
        // as its child. Both members are then cleared because they would point at ended objects.
        stage.removeChild(list, true);
        list = nullptr;
        button = nullptr;
    });
    kit::List* pulled = list;
    // The list ends inside this call, so the pointer must not be used once it returns.
    pulled->setVerticalScrollPosition(-120);
    EXPECT_EQ(refreshCount, 1);
    EXPECT_EQ(stage.numChildren(), 0U);
    // Runs on past the time of a spring back, so that anything still scheduled for the ended list
    // or button would show itself here.
    world.advance(400);
}

TEST(LinkTextField, LaysButtonsOverLinksAndReportsTheirAddress) {
    sim::World world;
    app::Environment::init(world.platform());
    kit::Stage stage(world.platform());
    auto* field = stage.addChild(std::make_unique<app::LinkTextField>());
    kit::TextFormat format;
    format.size = 10;
    field->setTextFormat(format);
    field->setWordWrap(true);
    // With characters 5 wide, a line holds 10. "ab cccccc" fills the first line, "dddddddd" the
    // second and "eeee f" the third, so the first link needs three buttons; the two links after
    // the line break need one each.
    field->setWidth(50);
    field->setText(
        "ab <a href=\"one\">cccccc dddddddd eeee</a> f<br><A HREF=\"x\">up</A> "
        "<a href=\"two\">z</a>");
    world.advance(20);
    // Counted by address, so the result doesn't depend on the order in which the field lists its
    // buttons.
    std::map<std::string, int> buttonsPerUrl;
    for (const auto& [button, url] : field->links()) {
        ++buttonsPerUrl[url];
    }
    EXPECT_EQ(buttonsPerUrl, (std::map<std::string, int>{{"one", 3}, {"x", 1}, {"two", 1}}));
    std::vector<std::string> triggered;
    auto heard = field->addEventListener(app::LinkTextField::EVENT_TRIGGERED, [&](kit::Event& e) {
        triggered.push_back(*e.dataAs<std::string>());
    });
    for (const auto& [button, url] : field->links()) {
        if (url == "two") {
            EXPECT_EQ(button->width(), 5 + 5);  // one character, 2.5 over each side
            // The field hands out its buttons as const, while dispatching an event changes the
            // button, hence the cast. The event stands in for a tap.
            const_cast<kit::Button*>(button)->dispatchEventWith(kit::Button::EVENT_TRIGGERED);
        }
    }
    EXPECT_EQ(triggered, std::vector<std::string>{"two"});
}

TEST(LocalImageLoader, TexturesAndNoSourceBypassTheCache) {
    sim::World world;
    app::Environment::init(world.platform());
    kit::Stage stage(world.platform());
    auto* loader = stage.addChild(std::make_unique<app::LocalImageLoader>());
    auto texture = kit::Texture::fromBytes(world.images(), sim::SimImageDecoder::fakePng(8, 8));
    // A ready texture needs no download, and clearing it must not start one either; the request
    // list stays empty after a frame.
    loader->setSource(std::shared_ptr<const kit::Texture>(texture));
    loader->clearSource();
    world.advance(20);
    EXPECT_TRUE(world.http().requests().empty());

    world.http().route("/p.png", sim::HttpReply::text(sim::SimImageDecoder::fakePng(4, 4)));
    loader->setSource(std::string("http://h/p.png"));
    // No copy exists yet, so the loader keeps the web address. Once the download has made the
    // copy, the second loader's source is the file path instead.
    EXPECT_EQ(std::get<std::string>(loader->source()), "http://h/p.png");
    world.advance(50);
    auto* other = stage.addChild(std::make_unique<app::LocalImageLoader>());
    other->setSource(std::string("http://h/p.png"));
    const auto& local = std::get<std::string>(other->source());
    EXPECT_NE(local.find("/img_cache/"), std::string::npos);
    world.advance(50);
    EXPECT_TRUE(other->isLoaded());
}

// A missing picture (the server answers with a 404 page) was asked for again at every refresh;
// it is now asked for again only ten minutes later. Views of it still hear of the failure.
TEST(LocalImageLoader, AMissingPictureIsNotAskedForAgainForTenMinutes) {
    sim::World world;
    app::Environment::init(world.platform());
    kit::Stage stage(world.platform());
    world.http().route("/gone.png", sim::HttpReply::text("<html>Not found</html>", 404));
    world.http().route("/offline.png", sim::HttpReply::ioError());
    auto asked = [&](const std::string& part) { return world.http().requestsTo(part).size(); };
    // Shows the address in a new view for 50 ms and returns how many errors it heard. The counter
    // is declared before the listener that refers to it and so outlives it; the removed view ends
    // on return.
    auto show = [&](const std::string& url) {
        auto* loader = stage.addChild(std::make_unique<app::LocalImageLoader>());
        int errors = 0;
        auto listener = loader->addEventListener(kit::ImageLoader::EVENT_ERROR,
                                                 [&errors](kit::Event&) { ++errors; });
        loader->setSource(url);
        world.advance(50);
        auto removed = stage.removeChild(loader);
        return errors;
    };
    EXPECT_EQ(show("http://h/gone.png"), 1);
    // The number of requests for a first failure is taken as a baseline, not assumed to be one;
    // later checks compare with it.
    const auto first = asked("/gone.png");
    EXPECT_GE(first, 1u);
    // Three rounds of 50 ms plus a minute stay well inside the ten minutes, so the failure is
    // answered from memory while each new view still gets its error.
    for (int refresh = 0; refresh < 3; ++refresh) {
        EXPECT_EQ(show("http://h/gone.png"), 1) << "the view still shows its failure";
        world.advance(60 * 1000);
    }
    EXPECT_EQ(asked("/gone.png"), first);
    world.advance(app::LocalImageCache::FAILURE_MEMORY_MS);
    show("http://h/gone.png");
    EXPECT_GT(asked("/gone.png"), first) << "ten minutes on, it is asked for again";

    // No network is no missing picture: once the network is back it comes at once.
    show("http://h/offline.png");
    const auto offline = asked("/offline.png");
    world.http().route("/offline.png", sim::HttpReply::text(sim::SimImageDecoder::fakePng(4, 4)));
    show("http://h/offline.png");
    EXPECT_GT(asked("/offline.png"), offline);
}

// A picture with no copy is downloaded once: the view's own download makes the copy. The
// queue passes over an address a view is fetching and fetches it itself only when the view
// went before its picture came.
struct ViewDownloadCase {
    // Also becomes the test's name, so it may hold letters and digits only.
    const char* name;
    sim::HttpReply reply;
    bool viewGoesFirst;    // the view is removed before the reply comes
    std::size_t requests;  // for the picture, the view's included
    bool copied;
};

// GoogleTest finds this by the argument's namespace, so it has to stay beside the struct.
void PrintTo(const ViewDownloadCase& c, std::ostream* out) {
    *out << c.name;
}

class LocalImageLoaderDownload : public ::testing::TestWithParam<ViewDownloadCase> {};

TEST_P(LocalImageLoaderDownload, ThePictureIsAskedForOnceUnlessTheViewWentFirst) {
    const ViewDownloadCase& c = GetParam();
    sim::World world;
    app::Environment::init(world.platform());
    kit::Stage stage(world.platform());
    auto& cache = app::LocalImageCache::instance();
    const std::string picture = sim::SimImageDecoder::fakePng(4, 4);
    // Its 300 ms delay keeps the queue occupied, so the address under test is still waiting behind
    // it when the view claims it.
    auto busy = sim::HttpReply::text(picture);
    busy.delayMs = 300;
    world.http().route("/busy.png", busy);
    world.http().route("/p.png", c.reply);
    const std::string url = "http://h/p.png";
    cache.resolve("http://h/busy.png");
    cache.resolve(url);  // waits in the queue, as after a view that went before its picture

    auto* loader = stage.addChild(std::make_unique<app::LocalImageLoader>());
    loader->setSource(url);
    EXPECT_TRUE(cache.isClaimed(url));
    world.advance(50);  // a frame: the view has sent its request
    if (c.viewGoesFirst) {
        // The removed view is destroyed at the end of this block, 50 ms in, while the reply needs
        // 100 ms.
        auto removed = stage.removeChild(loader);
    }
    // Long enough for the busy picture's 300 ms and then a fetch of 100 ms by the queue itself.
    world.advance(1000);
    EXPECT_EQ(world.http().requestsTo("/p.png").size(), c.requests);
    EXPECT_EQ(cache.isKnown(url), c.copied);
    EXPECT_EQ(world.files().readFile(app::LocalImageCache::cacheFilePath(url)).data,
              c.copied ? picture : std::string{});
    // Holds for each case, failures included: a claim left behind would keep the queue from
    // fetching that address.
    EXPECT_FALSE(cache.isClaimed(url));
    EXPECT_TRUE(cache.queue().empty());
}

// The delay must stay above the 50 ms after which the test removes the view; otherwise the picture
// would arrive first and the second request would not happen.
sim::HttpReply slowPicture() {
    auto reply = sim::HttpReply::text(sim::SimImageDecoder::fakePng(4, 4));
    reply.delayMs = 100;
    return reply;
}

// Two requests occur only where the view went first: its own unfinished one and the queue's. After
// a 404 or a network error the queue must not add another.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalImageLoaderDownload,
    ::testing::Values(
        ViewDownloadCase{"TheViewsDownloadMakesTheCopy", slowPicture(), false, 1, true},
        ViewDownloadCase{"AViewThatWentFirstLeavesTheCopyToTheQueue", slowPicture(), true, 2, true},
        ViewDownloadCase{"AMissingPictureIsNotAskedForAgain",
                         sim::HttpReply::text("<html>Not found</html>", 404), false, 1, false},
        ViewDownloadCase{"NoNetworkIsNotTriedAgainByTheQueue", sim::HttpReply::ioError(), false, 1,
                         false}),
    [](const ::testing::TestParamInfo<ViewDownloadCase>& param) { return param.param.name; });

// Pictures that come together are shown before their copies are written, one copy a frame;
// a view that asks for one whose copy waits gets the file at once.
TEST(LocalImageLoader, CopiesAreWrittenOneAFrameAfterThePicturesCame) {
    sim::World world;
    app::Environment::init(world.platform());
    kit::Stage stage(world.platform());
    auto& cache = app::LocalImageCache::instance();
    std::vector<app::LocalImageLoader*> views;
    for (const char* name : {"a", "b", "c"}) {
        world.http().route(std::string("/") + name + ".png",
                           sim::HttpReply::text(sim::SimImageDecoder::fakePng(4, 4)));
        views.push_back(stage.addChild(std::make_unique<app::LocalImageLoader>()));
        views.back()->setSource(std::string("http://h/") + name + ".png");
    }
    world.files().resetCallCounts();
    auto allShown = [&] {
        return std::all_of(views.begin(), views.end(), [](auto* view) { return view->isLoaded(); });
    };
    // Steps of 1 ms stop at the first moment all three pictures are shown, before a following
    // frame has written a copy. The limit of 200 keeps a failure from looping forever.
    for (int ms = 0; ms < 200 && !allShown(); ++ms) {
        world.advance(1);
    }
    ASSERT_TRUE(allShown());
    EXPECT_EQ(world.files().calls("writeFile"), 0);
    EXPECT_EQ(cache.pendingCopies(), 3u);
    world.advanceFrames(1);
    EXPECT_EQ(world.files().calls("writeFile"), 1);

    auto* again = stage.addChild(std::make_unique<app::LocalImageLoader>());
    // The copy of "c" is still waiting, so asking for it writes it at once, and the source can
    // already name the file. That is the second write, leaving one copy pending.
    again->setSource(std::string("http://h/c.png"));
    EXPECT_EQ(std::get<std::string>(again->source()),
              app::LocalImageCache::cacheFilePath("http://h/c.png"));
    EXPECT_EQ(world.files().calls("writeFile"), 2);
    // Two frames for one remaining copy: the total stops at 3, which shows that "c" is not written
    // again. The fourth view adds no request, as it reads the file.
    world.advanceFrames(2);
    EXPECT_EQ(cache.pendingCopies(), 0u);
    EXPECT_EQ(world.files().calls("writeFile"), 3);
    EXPECT_EQ(world.http().requests().size(), 3u);
}

TEST(LocalImageLoader, AddressesFromRepliesNeverReadLocalFiles) {
    sim::World world;
    app::Environment::init(world.platform());
    kit::Stage stage(world.platform());
    const std::string secret = world.files().storageDirectory() + "/secret.png";
    // A real, decodable picture is put there so that opening the path would succeed and show up in
    // the checks.
    world.files().writeFile(secret, sim::SimImageDecoder::fakePng(4, 4));
    for (const std::string& address : {secret, "file://" + secret, std::string("."),
                                       std::string("relative.png"), std::string("ftp://h/p.png")}) {
        auto* loader = stage.addChild(std::make_unique<app::LocalImageLoader>());
        // Cleared for each address, so that a read is blamed on the address that caused it.
        world.files().resetCallCounts();
        loader->setSource(address);
        world.advance(50);
        EXPECT_EQ(world.files().calls("readFile"), 0) << address;
        EXPECT_FALSE(loader->isLoaded()) << address;
        EXPECT_TRUE(world.http().requests().empty()) << address;
    }
}

TEST(SimFileSystem, AFolderReadsAsAFailureNotAnAbort) {
    sim::World world;
    for (const std::string& folder : {world.files().storageDirectory(), std::string(".")}) {
        // Opening a folder may succeed on some systems and fail only on reading, so both the read
        // and the size must report failure: ok is false and the size is -1.
        const auto read = world.files().readFile(folder);
        EXPECT_FALSE(read.ok) << folder;
        EXPECT_EQ(world.files().fileSize(folder), -1) << folder;
    }
}

}  // namespace
