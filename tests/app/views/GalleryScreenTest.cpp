/*
 * Runs the picture gallery in a simulated world, from the thumbnail grid to the full-size pop-up.
 * The fixture routes the menu, the gallery and its pictures before the app boots; openGallery()
 * then leads to the grid, chooseThumbnail() opens the pop-up with a real tap, and drag() pages
 * through it or moves a zoomed picture. The tests read layout, scroll positions, live textures and
 * the requests sent. Derived fixtures repeat this on a tablet and with 5,000 pictures, where the
 * grid must load just what is near the view.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "AppTheme.h"
#include "app/AppFixture.h"
#include "controls/LocalImageCache.h"
#include "controls/LocalImageLoader.h"
#include "controls/Spinner.h"
#include "controls/ZoomView.h"
#include "kit/Button.h"
#include "kit/Header.h"
#include "kit/List.h"
#include "kit/PopUpManager.h"
#include "kit/Quad.h"
#include "navigation/ScreenKey.h"
#include "platform/NativeApplication.h"
#include "platform/sim/SimImageDecoder.h"
#include "views/popups/GalleyPopUp.h"
#include "views/renderers/GalleryImageRenderer.h"
#include "views/renderers/GalleryThumbRenderer.h"
#include "views/screens/GalleryScreen.h"
#include "views/screens/ScreenProperty.h"

namespace nav_test {
namespace {

using app::GalleryScreen;
using app::GalleyPopUp;

// Must equal the id that menuWithGallery() writes; it also ends the screen's ID, galleryScreen_16.
constexpr int GALLERY_ITEM = 16;

// Reopens the MENU array by cutting its last character and appends one item. This holds as long as
// MENU ends in the bracket itself, with no white space or line break after it.
std::string menuWithGallery() {
    std::string menu = MENU;
    menu.pop_back();  // the closing bracket
    return menu + R"(, {"id": 16, "display_type": 1, "content_type": 16, "title": "Photos",
                        "content_params": "day1"}])";
}

// The picture's number, counted from zero, is part of its caption and of both addresses, so a test
// can tell from a request or a source which picture is meant: the fifth one is big_4.png.
std::string galleryReply(int count) {
    std::string images;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        images += std::string(i ? "," : "") + R"({"caption": "Caption )" + n +
                  R"(", "thumb": {"src": "http://pics.test/thumb_)" + n +
                  R"(.png"}, "big": {"src": "http://pics.test/big_)" + n + R"(.png"}})";
    }
    return R"({"tab": [{"title": "Day 1", "nr": "1", "image": [)" + images + "]}]}";
}

class GalleryScreenTest : public AppFixture {
protected:
    // Routes are set in the constructor, before any boot(). A test may route the same address
    // again before it opens the gallery to get a different answer.
    explicit GalleryScreenTest(const std::string& device = "iphone-se", int pictures = 20)
        : AppFixture(device) {
        world.http().route("getappstructure", sim::HttpReply::text(menuWithGallery()));
        world.http().route("getgallery", sim::HttpReply::text(galleryReply(pictures)));
        // Thumbnails and big pictures are both 4:3, the shape of a tile, whose height is 0.75 of
        // its width.
        world.http().route("pics.test/thumb",
                           sim::HttpReply::text(sim::SimImageDecoder::fakePng(240, 180)));
        world.http().route("pics.test/big",
                           sim::HttpReply::text(sim::SimImageDecoder::fakePng(2048, 1536)));
    }

    // Boots the app as well, so a test calls it once and reaches the gallery a second time through
    // the navigator. Null if the gallery is not the active screen.
    GalleryScreen* openGallery() {
        boot();
        navigator().setMenuItem(item(GALLERY_ITEM));
        world.advance(1500);
        return screen();
    }
    GalleryScreen* screen() { return dynamic_cast<GalleryScreen*>(navigator().activeScreen()); }
    kit::PopUpManager& layer() { return kit::PopUpManager::forStage(*main->stage()); }

    void tapCentre(const kit::DisplayObject& object) {
        const kit::Rectangle r = object.bounds(nullptr);
        world.tap(r.x + r.width / 2, r.y + r.height / 2);
    }
    // Taps the tile as a user would, so the tile must be within the visible part of the grid. The
    // checks are EXPECT and a null return because ASSERT cannot be used in a function that returns
    // a value. Just one frame passes before popUp() is read, so the pop-up has to open without
    // delay.
    GalleyPopUp* chooseThumbnail(GalleryScreen& grid, int index) {
        auto* tile = grid.list()->itemToItemRenderer(index);
        EXPECT_NE(tile, nullptr);
        if (!tile) {
            return nullptr;
        }
        tapCentre(*tile);
        world.advanceFrames(1);
        return grid.popUp();
    }
    // A finger moving from (x1, y) to (x2, y) in `steps` frames; `eachFrame` runs after every one.
    template <typename F>
    void drag(double x1, double x2, double y, int steps, F eachFrame) {
        world.press(x1, y);
        eachFrame();
        for (int i = 1; i <= steps; ++i) {
            // Moves in equal steps and ends exactly on x2: from 280 to 40 in 8 steps, each move is
            // 30 to the left. With the press and the release, eachFrame runs ten times.
            world.moveTo(x1 + (x2 - x1) * i / steps, y);
            eachFrame();
        }
        world.release(x2, y);
        eachFrame();
    }
    void drag(double x1, double x2, double y, int steps = 8) {
        drag(x1, x2, y, steps, [] {});
    }
    // Null when the list holds no renderer for that picture, which is normal for pages away from
    // the one shown.
    app::GalleryImageRenderer* page(GalleyPopUp& popUp, int index) {
        return dynamic_cast<app::GalleryImageRenderer*>(popUp.list()->itemToItemRenderer(index));
    }
};

TEST_F(GalleryScreenTest, TwoColumnsUprightAndThreeSidewaysOnA320WidePhone) {
    GalleryScreen* grid = openGallery();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->width(), 320);
    EXPECT_EQ(grid->tiles().columns, 2);
    // Two paddings of 18 and one gap of 1 leave 320 - 36 - 1 = 283, so each of the two columns
    // gets 141.5; three quarters of that is the height, 106.125.
    EXPECT_DOUBLE_EQ(grid->tiles().width, 141.5);
    EXPECT_DOUBLE_EQ(grid->tiles().height, 106.125);
    auto* first = grid->list()->itemToItemRenderer(0);
    auto* second = grid->list()->itemToItemRenderer(1);
    auto* third = grid->list()->itemToItemRenderer(2);
    ASSERT_TRUE(first && second && third);
    EXPECT_DOUBLE_EQ(first->x(), 18);
    EXPECT_DOUBLE_EQ(first->y(), 18);
    EXPECT_DOUBLE_EQ(first->width(), 141.5);
    EXPECT_DOUBLE_EQ(first->height(), 106.125);
    EXPECT_DOUBLE_EQ(second->x(), 18 + 141.5 + 1);
    EXPECT_DOUBLE_EQ(third->y(), 18 + 106.125 + 1);
    EXPECT_FALSE(grid->spinner()->visible() || grid->spinner()->isStarted());

    // A phone turns only while a pop-up lets it; the grid follows whenever it does.
    world.stage().setAspectRatioLock("any");
    world.stage().rotate();
    world.advance(100);
    EXPECT_EQ(grid->tiles().columns, 3);
    EXPECT_DOUBLE_EQ(grid->tiles().width, (568 - 36 - 2) / 3.0);
    // With three columns the third tile moves up into the first row, so its y falls from 125.125
    // to the padding of 18.
    EXPECT_DOUBLE_EQ(third->y(), 18);
    EXPECT_DOUBLE_EQ(third->width(), grid->tiles().width);
}

// Checks the arithmetic alone, without booting the app. The number of columns depends on the
// orientation and not on the width: 768 upright has two columns of (768 - 48 - 1) / 2 = 359.5,
// while 480 sideways has three.
TEST(GalleryTiles, SizeFollowsTheWidthAndTheColumns) {
    struct Case {
        double width;
        bool landscape;
        double padding;
        int columns;
        double tileWidth;
    };
    const Case cases[] = {{320, false, 18, 2, 141.5},
                          {480, true, 18, 3, (480 - 36 - 2) / 3.0},
                          {768, false, 24, 2, (768 - 48 - 1) / 2.0},
                          {1024, true, 24, 3, (1024 - 48 - 2) / 3.0}};
    for (const auto& c : cases) {
        const auto size = GalleryScreen::tileSize(c.width, c.landscape, c.padding);
        EXPECT_EQ(size.columns, c.columns) << c.width;
        EXPECT_DOUBLE_EQ(size.width, c.tileWidth) << c.width;
        EXPECT_DOUBLE_EQ(size.height, c.tileWidth * 0.75) << c.width;
    }
}

TEST_F(GalleryScreenTest, ThumbnailsFillTheirTilesCropped) {
    GalleryScreen* grid = openGallery();
    world.advance(500);
    auto* tile = grid->list()->itemToItemRenderer(3);
    ASSERT_NE(tile, nullptr);
    // Relies on the picture being the last child added to the tile; an element added after it
    // would make the cast give null.
    auto* picture = dynamic_cast<app::LocalImageLoader*>(tile->getChildAt(tile->numChildren() - 1));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->scaleMode(), kit::ImageLoader::ScaleMode::FillAndCrop);
    // On a first visit the source remains the network address; the cached copy is used from the
    // next visit on.
    EXPECT_EQ(std::get<std::string>(picture->source()), "http://pics.test/thumb_3.png");
    EXPECT_TRUE(picture->isLoaded());
    EXPECT_DOUBLE_EQ(picture->width(), 141.5);
}

// Each thumbnail is downloaded once: the tile's own download makes the cache's copy, and the
// next visit shows the copy without asking again.
TEST_F(GalleryScreenTest, EachThumbnailIsAskedForOnceAndTheNextVisitShowsItsCopy) {
    GalleryScreen* grid = openGallery();
    ASSERT_NE(grid, nullptr);
    world.advance(2000);
    std::map<std::string, int> asked;
    for (const auto& sent : world.http().requestsTo("pics.test/thumb_")) {
        ++asked[sent.request.url];
    }
    // Makes sure that the loop below has something to check, as it would pass on an empty map.
    EXPECT_GE(asked.size(), 8u);
    for (const auto& [url, times] : asked) {
        EXPECT_EQ(times, 1) << url;
    }
    const std::string address = "http://pics.test/thumb_3.png";
    ASSERT_EQ(asked.count(address), 1u);
    const std::string copy = app::LocalImageCache::cacheFilePath(address);
    // The copy must hold the very bytes that were served, not a re-encoded picture.
    EXPECT_EQ(world.files().readFile(copy).data, sim::SimImageDecoder::fakePng(240, 180));

    // Pops the screen and chooses the item anew, so the grid builds its tiles again and has to
    // look for the copies.
    navigator().popScreen();
    world.advance(1500);
    navigator().setMenuItem(item(GALLERY_ITEM));
    world.advance(1500);
    GalleryScreen* again = screen();
    ASSERT_NE(again, nullptr);
    auto* tile = dynamic_cast<app::GalleryThumbRenderer*>(again->list()->itemToItemRenderer(3));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(std::get<std::string>(tile->picture()->source()), copy);
    EXPECT_TRUE(tile->picture()->isLoaded());
    // Counts the requests of both visits together: one in total means that the second visit did
    // not ask.
    EXPECT_EQ(world.http().requestsTo("pics.test/thumb_3.png").size(), 1u);
}

TEST_F(GalleryScreenTest, ATileWhoseThumbnailFailedShowsItsGroundAndOpensItsPicture) {
    // Narrower than the fixture's route for thumbnails. The pictures run from 0 to 19, so no
    // address other than that of picture 2 contains thumb_2. Its big picture keeps its own route
    // and still loads.
    world.http().route("pics.test/thumb_2", sim::HttpReply::text("Not found", 404));
    GalleryScreen* grid = openGallery();
    world.advance(500);
    auto* tile = dynamic_cast<kit::LayoutGroup*>(grid->list()->itemToItemRenderer(2));
    ASSERT_NE(tile, nullptr);
    // The ground is the tile's background skin, not a child, and must cover the whole tile, since
    // nothing lies over it when the thumbnail is missing.
    auto* ground = dynamic_cast<kit::Quad*>(tile->backgroundSkin());
    ASSERT_NE(ground, nullptr) << "the empty tile's ground";
    EXPECT_EQ(ground->color(), app::AppTheme::COLOR_SECONDARY);
    EXPECT_DOUBLE_EQ(ground->width(), tile->width());
    EXPECT_DOUBLE_EQ(ground->height(), tile->height());
    GalleyPopUp* popUp = chooseThumbnail(*grid, 2);
    ASSERT_NE(popUp, nullptr) << "a tile is always a thumbnail to choose";
    EXPECT_EQ(popUp->imageIndex(), 2);
    world.advance(1000);
    auto* shown = page(*popUp, 2);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->picture()->isLoaded());
}

TEST_F(GalleryScreenTest, AFailedLoadShowsAnEmptyGridWithoutAMessage) {
    // The failure is silent by design of this check: the grid stays visible with no items, the
    // spinner goes away and no dialog opens.
    world.http().route("getgallery", sim::HttpReply::ioError("offline"));
    GalleryScreen* grid = openGallery();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->list()->visible());
    EXPECT_EQ(grid->list()->itemCount(), 0u);
    EXPECT_FALSE(grid->spinner()->visible());
    EXPECT_TRUE(world.dialogs().openDialogs().empty());
}

TEST_F(GalleryScreenTest, OpensThePopUpOnTheFifthPictureAtOnce) {
    GalleryScreen* grid = openGallery();
    GalleyPopUp* popUp = chooseThumbnail(*grid, 4);
    ASSERT_NE(popUp, nullptr);
    EXPECT_TRUE(layer().isPopUp(popUp));
    EXPECT_EQ(popUp->imageIndex(), 4);
    EXPECT_EQ(popUp->width(), 320);
    // One frame after the tap the list already stands at 4 × 320 = 1280 and is not scrolling, so
    // it jumped to the page instead of sliding past the first four.
    EXPECT_DOUBLE_EQ(popUp->list()->horizontalScrollPosition(), 4 * 320.0);
    EXPECT_FALSE(popUp->list()->isScrolling());
    EXPECT_EQ(popUp->list()->backgroundSkin(), nullptr);  // the pop-up's ground shows through
    EXPECT_EQ(popUp->header()->title(), "Gallery");
    EXPECT_DOUBLE_EQ(popUp->header()->alpha(), 0.9);
    EXPECT_EQ(popUp->header()->y(), 0);
    // The page fills the pop-up and shows the fifth picture once it is loaded.
    world.advance(1000);
    auto* shown = page(*popUp, 4);
    ASSERT_NE(shown, nullptr);
    EXPECT_DOUBLE_EQ(shown->width(), 320);
    EXPECT_DOUBLE_EQ(shown->height(), popUp->height());
    EXPECT_EQ(std::get<std::string>(shown->picture()->source()), "http://pics.test/big_4.png");
    EXPECT_TRUE(shown->picture()->isLoaded());
    // bgr565 uses 16 bits per pixel: a picture of 2048 by 1536 takes about 6 MiB rather than the
    // 12 MiB of a 32-bit format.
    EXPECT_EQ(shown->picture()->textureFormat(), "bgr565");
    EXPECT_FALSE(shown->spinner()->isStarted());
}

TEST_F(GalleryScreenTest, ATapTogglesTheHeaderAndClosingRestoresTheWhitePage) {
    GalleryScreen* grid = openGallery();
    GalleyPopUp* popUp = chooseThumbnail(*grid, 2);
    ASSERT_NE(popUp, nullptr);
    world.advance(1000);
    const double headerHeight = popUp->header()->height();
    ASSERT_GT(headerHeight, 0);

    world.tap(160, 300);
    world.advance(250 + 500 + 50);
    EXPECT_TRUE(popUp->isHeaderHidden());
    // Moved up by its own height, the header lies just above the top edge.
    EXPECT_DOUBLE_EQ(popUp->header()->y(), -headerHeight);
    EXPECT_EQ(popUp->backgroundColor(), 0x000000u);
    EXPECT_EQ(world.stage().color(), 0x000000u);
    ASSERT_FALSE(world.device().statusBarCalls().empty());
    EXPECT_EQ(world.device().statusBarCalls().back(), std::make_pair(3, true));
    EXPECT_EQ(popUp->imageIndex(), 2);  // a tap does not page

    world.tap(160, 300);
    world.advance(250 + 100);
    // The flag tells where the header is heading, not where it is: it has already changed here
    // while y is still negative, and 700 later y has reached 0.
    EXPECT_FALSE(popUp->isHeaderHidden());
    EXPECT_LT(popUp->header()->y(), 0);  // still sliding in
    world.advance(700);
    EXPECT_EQ(popUp->header()->y(), 0);
    EXPECT_EQ(popUp->backgroundColor(), 0xFFFFFFu);
    EXPECT_EQ(world.stage().color(), 0xFFFFFFu);

    // Hides the header once more so that the pop-up is closed in its black state; otherwise there
    // would be nothing for closing to restore.
    world.tap(160, 300);
    world.advance(900);
    ASSERT_TRUE(popUp->isHeaderHidden());
    popUp->close();
    world.advanceFrames(1);
    EXPECT_EQ(grid->popUp(), nullptr);
    EXPECT_EQ(layer().popUpCount(), 0u);
    EXPECT_EQ(world.device().statusBarCalls().back().first, 0);
    EXPECT_EQ(world.stage().color(), 0xFFFFFFu);
    // Closing has to clear the grid's selection as well as the pop-up, the status bar and the
    // stage colour.
    EXPECT_EQ(grid->list()->selectedIndex(), -1);
}

TEST_F(GalleryScreenTest, PagingKeepsAtMostThreeFullSizeTexturesAlive) {
    GalleryScreen* grid = openGallery();
    world.advance(500);
    // The grid's thumbnails (and the menu's pictures) stay alive under the pop-up.
    const std::size_t thumbnails = world.images().liveTextures();
    ASSERT_GE(thumbnails, 20u);
    GalleyPopUp* popUp = chooseThumbnail(*grid, 0);
    ASSERT_NE(popUp, nullptr);
    std::size_t most = 0;
    // Subtracts the textures alive before the pop-up opened. Both numbers are unsigned, so if the
    // count ever fell below that baseline, the difference would wrap to a huge value and fail the
    // limit.
    auto count = [&] { most = std::max(most, world.images().liveTextures() - thumbnails); };
    for (int i = 1; i < 20; ++i) {
        // The count is taken on each frame of the drag and of the 40 frames that follow, because
        // the peak comes while one page replaces another, not when the list is at rest.
        drag(280, 40, 300, 8, count);
        for (int f = 0; f < 40; ++f) {
            world.advanceFrames(1);
            count();
        }
        ASSERT_EQ(popUp->imageIndex(), i);
    }
    RecordProperty("mostFullSizeTextures", static_cast<int>(most));
    EXPECT_LE(most, 3u);
    // A lower bound, so that the test cannot pass when no big picture was loaded at all.
    EXPECT_GE(most, 1u);
    EXPECT_LE(popUp->list()->rendererCount(), 3u);
}

TEST_F(GalleryScreenTest, AZoomedPictureMovesInsteadOfPaging) {
    GalleryScreen* grid = openGallery();
    GalleyPopUp* popUp = chooseThumbnail(*grid, 3);
    ASSERT_NE(popUp, nullptr);
    world.advance(1000);
    auto* shown = page(*popUp, 3);
    ASSERT_NE(shown, nullptr);
    auto* picture = shown->zoomView()->view();
    // Two taps at the same spot with no time between them make a double tap, which zooms the
    // picture to scale 5; the same pair further down brings it back to 1.
    world.tap(160, 284);
    world.tap(160, 284);
    world.advance(400);
    ASSERT_EQ(picture->scaleX(), 5);
    const double before = picture->x();
    drag(200, 100, 284);
    world.advance(1000);
    EXPECT_EQ(popUp->imageIndex(), 3);
    // Still exactly at page 3, or 960: the drag went to the picture, whose x falls, and did not
    // shift the list even by a part of a page.
    EXPECT_DOUBLE_EQ(popUp->list()->horizontalScrollPosition(), 3 * 320.0);
    EXPECT_LT(picture->x(), before);
    EXPECT_FALSE(popUp->isHeaderHidden());  // the double tap is no single tap

    // Back at scale 1 the same drag pages.
    world.tap(160, 284);
    world.tap(160, 284);
    world.advance(400);
    ASSERT_EQ(picture->scaleX(), 1);
    drag(280, 40, 284);
    world.advance(1000);
    EXPECT_EQ(popUp->imageIndex(), 4);
}

TEST_F(GalleryScreenTest, ThePictureShownSurvivesARotation) {
    GalleryScreen* grid = openGallery();
    GalleyPopUp* popUp = chooseThumbnail(*grid, 6);
    ASSERT_NE(popUp, nullptr);
    // No lock is lifted by hand here, unlike in the grid's test, because the open pop-up is what
    // lets the phone turn.
    world.stage().rotate();
    world.advance(100);
    EXPECT_EQ(popUp->width(), 568);
    EXPECT_EQ(popUp->imageIndex(), 6);
    // The offset has to be recomputed from the page: the old 6 × 320 = 1920 would lie between
    // pages 3 and 4 at a width of 568, while picture 6 now starts at 3408.
    EXPECT_DOUBLE_EQ(popUp->list()->horizontalScrollPosition(), 6 * 568.0);
    world.advance(1000);
    auto* shown = page(*popUp, 6);
    ASSERT_NE(shown, nullptr);
    EXPECT_DOUBLE_EQ(shown->width(), 568);
}

TEST_F(GalleryScreenTest, TheBackKeyClosesThePopUpBeforeTheScreen) {
    GalleryScreen* grid = openGallery();
    ASSERT_NE(chooseThumbnail(*grid, 1), nullptr);
    // True means that the app used the key itself. The pop-up takes it, so the gallery must still
    // be the active screen afterwards.
    EXPECT_TRUE(world.application().keyDown(platform::KEY_BACK));
    world.advanceFrames(1);
    EXPECT_EQ(layer().popUpCount(), 0u);
    EXPECT_EQ(navigator().activeScreenID(), "galleryScreen_16");
}

TEST_F(GalleryScreenTest, AReCreatedGridOpensThePopUpLikeAFreshOne) {
    GalleryScreen* grid = openGallery();
    grid->list()->scrollToPosition(0, 200, 0);
    // Taken while the screen is still alive and scrolled; the saved state has to bring back both
    // the pictures and the scroll position.
    const auto state = grid->saveInstanceState();
    ASSERT_TRUE(state);
    const std::size_t loads = requestsTo("getgallery");
    navigator().popScreen();
    world.advance(1500);

    // Pushes a new screen with the saved state. The number of gallery requests must stay the same,
    // which shows that the pictures came from the state and not from the network.
    navigator().pushScreen(app::ScreenKey(app::ScreenKey::GALLERY, GALLERY_ITEM), state);
    world.advance(1500);
    GalleryScreen* again = screen();
    ASSERT_NE(again, nullptr);
    // Compares the addresses alone; the old screen is not used once it has been popped.
    ASSERT_NE(again, grid);
    EXPECT_EQ(requestsTo("getgallery"), loads);
    EXPECT_EQ(again->list()->itemCount(), 20u);
    EXPECT_DOUBLE_EQ(again->list()->verticalScrollPosition(), 200);
    // Picture 9 is in the fifth row, which starts at 18 + 4 × 107.125 = 446.5. Scrolled by 200 it
    // lies at 246.5, within reach of a tap.
    GalleyPopUp* popUp = chooseThumbnail(*again, 9);
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->imageIndex(), 9);
    EXPECT_DOUBLE_EQ(popUp->list()->horizontalScrollPosition(), 9 * 320.0);
}

TEST_F(GalleryScreenTest, LeavingCancelsOnlyItsOwnPendingRequest) {
    boot();
    // With no answer the request is still pending when the screen is left, which is the state this
    // test needs.
    world.http().route("getgallery", sim::HttpReply::none());
    navigator().setMenuItem(item(GALLERY_ITEM));
    world.advance(1500);
    ASSERT_EQ(requestsTo("getgallery"), 1u);
    navigator().popScreen();
    world.advance(1500);
    const auto requests = world.http().requestsTo("getgallery");
    // A single request, marked as cancelled, also shows that leaving did not start another one.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests.front().cancelled);
}

TEST_F(GalleryScreenTest, APopUpLayerClearedUnderTheGridLetsItOpenAnother) {
    GalleryScreen* grid = openGallery();
    ASSERT_NE(chooseThumbnail(*grid, 1), nullptr);
    // Removes the pop-up from outside, without its close(). The grid has to notice at once:
    // popUp() is read with no frame in between.
    layer().removeAllPopUps();
    EXPECT_EQ(grid->popUp(), nullptr);
    EXPECT_EQ(world.stage().color(), 0xFFFFFFu);
    // close() was not called here, so the test clears the selection itself before it chooses
    // another picture.
    grid->list()->setSelectedIndex(-1);
    GalleyPopUp* again = chooseThumbnail(*grid, 3);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->imageIndex(), 3);
}

class TabletGalleryTest : public GalleryScreenTest {
protected:
    TabletGalleryTest() : GalleryScreenTest("ipad") {}
};

TEST_F(TabletGalleryTest, TheHeaderShowsTheCaptionOfThePictureShown) {
    GalleryScreen* grid = openGallery();
    ASSERT_NE(grid, nullptr);
    // Here the two paddings are 24 each, hence 48, with one gap of 1 between two columns.
    EXPECT_DOUBLE_EQ(grid->tiles().width, (grid->width() - 48 - 1) / 2);
    GalleyPopUp* popUp = chooseThumbnail(*grid, 4);
    ASSERT_NE(popUp, nullptr);
    // On the tablet the title is the caption of the picture shown, where the phone shows the fixed
    // word "Gallery", so it has to change with each page.
    EXPECT_EQ(popUp->header()->title(), "Caption 4");
    const double w = popUp->width();
    // Taken from the pop-up's width, so the drag crosses nearly the whole page whatever the size
    // of the device.
    drag(w - 40, 40, 500);
    world.advance(1000);
    EXPECT_EQ(popUp->imageIndex(), 5);
    EXPECT_EQ(popUp->header()->title(), "Caption 5");
}

class BigGalleryTest : public GalleryScreenTest {
protected:
    BigGalleryTest() : GalleryScreenTest("iphone-se", 5000) {}

    // The thumbnails asked for so far, by picture number.
    std::set<int> thumbnailsAskedFor() {
        std::set<int> numbers;
        for (const auto& sent : world.http().requestsTo("pics.test/thumb_")) {
            const std::string& url = sent.request.url;
            // Skips the six characters of "thumb_" and reads up to the next dot: thumb_37.png
            // gives 37.
            const auto start = url.find("thumb_") + 6;
            numbers.insert(std::stoi(url.substr(start, url.find('.', start) - start)));
        }
        return numbers;
    }
    // The pictures whose rows lie within one view of the view at the grid's scroll position.
    static std::pair<int, int> reach(const GalleryScreen& grid) {
        const double view = grid.list()->viewHeight();
        // Distance from the top of one row to the top of the next, 106.125 + 1 on the upright
        // phone.
        const double row = grid.tiles().height + GalleryScreen::TILE_GAP;
        const double top = grid.list()->verticalScrollPosition();
        // One row more than the distance needs, here and at the end, leaves room for the grid's
        // padding, which the division ignores. At the top the value is negative and is held at 0.
        const int first = std::max(0, static_cast<int>(std::floor((top - view) / row)) - 1);
        const int last = static_cast<int>(std::ceil((top + 2 * view) / row)) + 1;
        // A half-open range of picture numbers. With a view of 500 at the top, 1000 / 107.125
        // rounds up to 10 rows, plus one makes 11, so two columns give 0 to 21. The end may lie
        // beyond the last picture.
        return {first * grid.tiles().columns, last * grid.tiles().columns};
    }
};

// A grid of 5,000 pictures asks only for the thumbnails of tiles in or near the view, and a
// jump far down asks for those there, not for the ones it passed; tiles out of reach hold no
// picture.
TEST_F(BigGalleryTest, AsksOnlyForTheThumbnailsInReach) {
    GalleryScreen* grid = openGallery();
    ASSERT_NE(grid, nullptr);
    world.advance(1000);
    auto [first, end] = reach(*grid);
    const std::set<int> atTop = thumbnailsAskedFor();
    ASSERT_FALSE(atTop.empty());
    for (int n : atTop) {
        EXPECT_TRUE(n >= first && n < end) << n;
    }
    EXPECT_TRUE(atTop.count(5));  // in view
    // A fixed limit beside the computed one, so that a mistake in reach() cannot hide a grid that
    // loads far too much.
    EXPECT_LT(atTop.size(), 40u);
    EXPECT_LT(grid->list()->rendererCount(), 60u);

    // Jumps to row 2000 without animation; with two columns that row starts with picture 4000,
    // which is looked for below.
    grid->list()->scrollToPosition(0, 2000 * (grid->tiles().height + 1), 0);
    world.advance(1000);
    std::tie(first, end) = reach(*grid);
    const std::set<int> asked = thumbnailsAskedFor();
    for (int n : asked) {
        // Accepts what was asked for at the top or is near the new position. A number from the
        // rows in between fails, as it would mean that the jump loaded what it passed.
        EXPECT_TRUE(atTop.count(n) || (n >= first && n < end)) << n;
    }
    EXPECT_TRUE(asked.count(4000));
    EXPECT_LE(asked.size(), atTop.size() + static_cast<std::size_t>(end - first));
    EXPECT_LT(grid->list()->rendererCount(), 60u);
    for (std::size_t i = 0; i < grid->list()->rendererCount(); ++i) {
        auto* tile = dynamic_cast<app::GalleryThumbRenderer*>(grid->list()->rendererAt(i));
        ASSERT_NE(tile, nullptr);
        // A negative index marks a tile that shows no picture at present. The list keeps such
        // tiles for reuse, and they must not hold on to a texture.
        if (tile->index() < 0) {
            EXPECT_EQ(tile->picture()->texture(), nullptr);
        }
    }
}

}  // namespace
}  // namespace nav_test
