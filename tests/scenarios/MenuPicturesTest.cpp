#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DemoBackend.h"
#include "Globals.h"
#include "SimSession.h"
#include "StageObjects.h"
#include "controls/LocalImageLoader.h"
#include "kit/List.h"
#include "kit/Stage.h"
#include "views/renderers/menu/TeaserMenuItemRenderer.h"

namespace {

using velantis_sim::SimSession;

// The demo backend's pictures, held back by a different delay per address (as a slow mobile
// network would), so that pictures arrive while the menu rebuilds its rows.
class SlowPictures {
public:
    SlowPictures() {
        auto& globals = app::Globals::instance();
        demo::BackendOptions options;
        options.apiKey = globals.API_KEY();
        options.googleApiKey = globals.GOOGLE_API_KEY();
        options.contentDirs.push_back(VELANTIS_DEMO_CONTENT_DIR);
        options.picturesDir = VELANTIS_DEMO_PICTURES_DIR;
        options.watchStdin = false;
        mBackend =
            std::make_unique<demo::DemoBackend>(std::move(options), SimSession::START_WALL_MS);
    }

    void install(SimSession& session, std::int64_t minMs, std::int64_t spreadMs) {
        session.world().http().route(
            [](const platform::HttpRequest& request) {
                return request.url.find("/uploads/") != std::string::npos;
            },
            [this, minMs, spreadMs](const platform::HttpRequest& request) {
                demo::Request call;
                const auto pathStart = request.url.find('/', request.url.find("://") + 3);
                call.origin = request.url.substr(0, pathStart);
                call.path = request.url.substr(pathStart);
                const demo::Reply reply = mBackend->handle(call, SimSession::START_WALL_MS);
                auto answer = sim::HttpReply::text(reply.body, reply.status);
                answer.delayMs =
                    minMs + static_cast<std::int64_t>(std::hash<std::string>{}(request.url) %
                                                      static_cast<std::size_t>(spreadMs));
                return answer;
            });
    }

private:
    std::unique_ptr<demo::DemoBackend> mBackend;
};

bool isOnItsWay(SimSession& session, const std::string& url) {
    for (const auto& request : session.world().http().requestsTo(url)) {
        if (!request.cancelled && !request.answered) {
            return true;
        }
    }
    return false;
}

// Where a teaser's pages stand and whether the page in view shows its picture.
void expectTeasersShowTheirPage(SimSession& session) {
    const auto teasers = scenario::shownRows<app::TeaserMenuItemRenderer>(*session.stage());
    ASSERT_FALSE(teasers.empty());
    for (auto* teaser : teasers) {
        SCOPED_TRACE("teaser row " + std::to_string(teaser->index()));
        kit::List* pages = teaser->pages();
        EXPECT_GE(pages->horizontalScrollPosition(), 0);
        EXPECT_LE(pages->horizontalScrollPosition(), pages->maxHorizontalScrollPosition());
        kit::ListItemRenderer* page = pages->itemToItemRenderer(pages->horizontalPageIndex());
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->visible());
        const auto loaders = scenario::findAll<app::LocalImageLoader>(*page);
        ASSERT_EQ(loaders.size(), 1u);
        // Shown, or still on its way: never left without a picture.
        const auto* source = std::get_if<std::string>(&loaders[0]->source());
        ASSERT_NE(source, nullptr);
        EXPECT_TRUE(loaders[0]->isLoaded() || isOnItsWay(session, *source)) << *source;
        const kit::Rectangle shown = loaders[0]->bounds(nullptr);
        const kit::Rectangle row = teaser->bounds(nullptr);
        EXPECT_LT(shown.x, row.right());
        EXPECT_GT(shown.right(), row.x);
    }
}

struct PullCase {
    const char* name;
    std::int64_t pullAfterMs;  // after the menu shows
    bool scrollFirst;          // to the end of the menu and back before the pull
    std::int64_t pictureDelayMs;
    std::int64_t pictureSpreadMs;
};

// Names the case in test lists and failures, instead of a dump of its bytes.
void PrintTo(const PullCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuPicturesTest : public ::testing::TestWithParam<PullCase> {};

// A pull rebuilds the menu's rows; a renderer that was turning a teaser's pages may come back
// as another teaser with fewer pages. Its page turn must end on a page that exists.
TEST_P(MenuPicturesTest, EveryTeaserShowsAPictureAfterAPullToRefresh) {
    const PullCase& c = GetParam();
    SimSession session{SimSession::Options{}};
    SlowPictures pictures;
    pictures.install(session, c.pictureDelayMs, c.pictureSpreadMs);
    session.advance(3000);
    if (c.scrollFirst) {
        for (int i = 0; i < 8; ++i) {
            session.drag(180, 600, 180, 150, 300);
            session.advance(400);
        }
        for (int i = 0; i < 8; ++i) {
            session.drag(180, 150, 180, 600, 300);
            session.advance(400);
        }
        session.advance(4000);
    }
    session.advance(c.pullAfterMs);
    const auto refreshes = session.world().http().requestsTo("getappstructure").size();
    session.drag(180, 200, 180, 700, 600);
    session.advance(8000);
    EXPECT_GT(session.world().http().requestsTo("getappstructure").size(), refreshes);
    expectTeasersShowTheirPage(session);
}

INSTANTIATE_TEST_SUITE_P(
    Pulls, MenuPicturesTest,
    ::testing::Values(PullCase{"PullAtOnce", 0, false, 1, 50},
                      PullCase{"PullAsAPageTurns", 4600, false, 1, 50},
                      PullCase{"ScrolledThenPulledWithSlowPictures", 0, true, 200, 1500},
                      PullCase{"PulledWhilePicturesArrive", 0, false, 1500, 3000}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
