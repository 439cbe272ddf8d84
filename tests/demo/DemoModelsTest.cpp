// The demo backend's replies, read by the app's own models on a simulated device.
#include <set>

#include "DemoTestSupport.h"
#include "MediaFeeds.h"
#include "Roster.h"
#include "models/GalleryModel.h"
#include "models/MenuModel.h"
#include "models/NewsModel.h"
#include "models/NewstickerModel.h"
#include "models/PlayerModel.h"
#include "models/PlayersModel.h"
#include "models/ScheduleModel.h"
#include "models/YoutubeFeedModel.h"

namespace {

using namespace demo_test;
using models_test::Outcomes;

// Couples one simulated device with one demo backend so that a test can drive an app model and
// look at what it made of the reply. A test creates it first, optionally switches the language,
// then calls load(), or watches a model with its own Outcomes when it expects an error or more
// than one result.
struct DemoDevice {
    // The options are taken by value and moved into the backend, so a test has to finish changing
    // its own copy before it constructs the device.
    explicit DemoDevice(const std::string& name = "iphone",
                        demo::BackendOptions options = defaultOptions())
        : device(name), backend(std::move(options), START_MS) {
        // The device clock and the backend start from the same instant. Data the backend lays out
        // around START_MS, such as the schedule's days, would otherwise not line up with what the
        // device takes as the present.
        device.world.clock().setWallTimeMs(START_MS);
        connect(device.world, backend);
    }
    // Runs one load to its end and hands back the single result. T has to be named by the caller
    // because it appears only in the return type. Exactly one result and no error are expected, so
    // this does not suit a load that is meant to fail. When nothing arrives the return value is a
    // default T, an empty list or a null pointer, which is why callers assert on it before reading
    // through it.
    template <typename T, typename Model, typename... Args>
    T load(Model& model, Args&&... args) {
        // The recorder has to exist before load() is called, so that it is watching when the
        // outcome arrives.
        Outcomes outcomes(model);
        model.load(std::forward<Args>(args)...);
        device.world.advance(10);
        EXPECT_EQ(outcomes.errors, 0);
        EXPECT_EQ(outcomes.results.size(), 1u);
        return outcomes.results.empty() ? T{} : outcomes.template last<T>();
    }
    // Both language settings are changed before Environment is initialised again, and the
    // assertion confirms that the new language took hold. A fatal assertion leaves only this
    // function, so the calling test carries on after a failure here.
    void setLanguage(const std::string& lang) {
        device.world.application().setSystemLanguage(lang);
        device.world.application().setPreferredLanguages({lang});
        app::Environment::init(device.world.platform());
        ASSERT_EQ(app::Environment::language(), lang);
    }
    models_test::Device device;
    demo::DemoBackend backend;
};

// Flattens a menu tree depth first, each parent ahead of its children. Both all and maxDepth are
// added to and never reset, so the caller supplies an empty vector and a zero. Top items count as
// depth 0 and their children as 1, so a result of 2 means a sub-menu inside a sub-menu. The depth
// is noted before the loop, so even an empty element list counts as a level.
void collect(const app::MenuItemList& items, std::vector<app::MenuItemPtr>& all, int depth,
             int& maxDepth) {
    maxDepth = std::max(maxDepth, depth);
    for (const auto& item : items) {
        all.push_back(item);
        if (item->elements) {
            collect(*item->elements, all, depth + 1, maxDepth);
        }
    }
}

TEST(DemoMenu, UsesEveryContentAndDisplayTypeInBothLanguages) {
    for (const char* lang : {"de", "en"}) {
        DemoDevice demo;
        demo.setLanguage(lang);
        auto top = demo.load<app::MenuItemList>(app::MenuModel::instance());
        std::vector<app::MenuItemPtr> all;
        int depth = 0;
        collect(top, all, 0, depth);
        std::set<int> contentTypes;
        std::set<int> displayTypes;
        for (const auto& item : all) {
            contentTypes.insert(item->contentType);
            EXPECT_FALSE(item->title.empty()) << "item " << item->id;
        }
        // Content types were gathered from the whole tree, but display types come from the top
        // level alone, so each of the seven has to appear on a top item.
        for (const auto& item : top) {
            displayTypes.insert(item->displayType);
        }
        EXPECT_EQ(contentTypes.size(), 20u) << lang;
        EXPECT_EQ(displayTypes, (std::set<int>{0, 1, 2, 3, 4, 5, 6})) << lang;
        EXPECT_GE(depth, 2) << "sub-menus two deep";

        auto& menu = app::MenuModel::instance();
        // Stops the test here if an item is absent, since the next line reads through the pointer
        // for 137.
        ASSERT_TRUE(menu.getById(51) && menu.getById(137) && menu.getById(174));
        EXPECT_EQ(menu.getById(137)->displayType, app::MenuModel::DISPLAY_SLIDESHOW);
        EXPECT_GE(menu.getById(2)->contentImages->size(), 3u) << "multi-teaser";
        EXPECT_EQ(menu.getById(74)->contentLink, "3") << "internal shortcut";
        // Item 74 links to "3", so the target looked up is item 3, but only when 74 has content
        // type 8. With another type the lookup goes to id 0, and the check fails unless the menu
        // has such an item.
        EXPECT_TRUE(menu.getById(menu.getById(74)->contentType == 8 ? 3 : 0));
        EXPECT_NE(menu.getById(72)->contentLink.find("scan://"), std::string::npos);
        const auto music = menu.getById(9);
        EXPECT_EQ(music->contentLink, std::string(ORIGIN) + "/radio/") << "the primary base";
        EXPECT_NE(music->contentParams.find("kanal="), std::string::npos);
        ASSERT_TRUE(menu.tabletHomeMenuItem());
        std::set<std::string> shares;
        for (const auto& share : *menu.getById(10)->elements) {
            shares.insert(share->contentParams);
        }
        // Comparing whole sets catches a missing share target as well as an unexpected one; a
        // target listed twice would go unnoticed.
        EXPECT_EQ(shares, (std::set<std::string>{"mailto", "facebook", "twitter", "google"}));
    }
}

// Item 174 is required on the phone by the previous test and has to be absent here, so the two
// tests together pin down the difference between the devices.
TEST(DemoMenu, TabletDropsTheScanCompetition) {
    DemoDevice demo("ipad");
    demo.load<app::MenuItemList>(app::MenuModel::instance());
    EXPECT_FALSE(app::MenuModel::instance().getById(174));
    EXPECT_TRUE(app::MenuModel::instance().tabletHomeTeaserMenuItem());
}

TEST(DemoNews, ArticlesCarryPicturesAndLinksOfEveryScheme) {
    DemoDevice demo;
    auto news = demo.load<app::NewsList>(app::NewsModel::instance());
    ASSERT_GE(news.size(), 5u);
    std::string bodies;
    for (const auto& article : news) {
        ASSERT_TRUE(article->title && article->fulltext && article->date);
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test: the result is 0 on a match and npos otherwise.
        EXPECT_EQ(
            article->smallImageUrl->rfind(std::string(ORIGIN) + "/velantis_app/2013/uploads/", 0),
            0u);
        bodies += *article->fulltext;
    }
    // The schemes are looked for in all article texts joined together, so no single article needs
    // every one. Including href=" in the pattern makes sure the scheme opens a link and is not
    // just mentioned in the text.
    for (const char* scheme : {"href=\"app://", "href=\"http://", "href=\"https://",
                               "href=\"scan://", "href=\"mailto:", "href=\"tel:"}) {
        EXPECT_NE(bodies.find(scheme), std::string::npos) << scheme;
    }
    // The origin placeholder must not reach the app; one left in a body would be a link without a
    // real host.
    EXPECT_EQ(bodies.find(demo::DemoBackend::ORIGIN_TOKEN), std::string::npos);
}

TEST(DemoSchedule, SevenDaysOfSinglesDoublesAndFollowingMatches) {
    DemoDevice demo;
    auto schedule = demo.load<app::SchedulePtr>(app::ScheduleModel::instance(),
                                                std::string(app::ScheduleModel::SCHEDULE));
    ASSERT_TRUE(schedule);
    ASSERT_EQ(schedule->days.size(), 7u);
    // Counts the players of both sides together, so a singles match gives 2 and a doubles match 4.
    std::set<std::size_t> teamSizes;
    int follows = 0;
    for (const auto& day : schedule->days) {
        ASSERT_TRUE(day->sequence);
        EXPECT_EQ(day->courts.size(), 3u);
        for (const auto& court : day->courts) {
            for (const auto& match : court->matches) {
                teamSizes.insert(match->players.size());
                follows += match->follows;
                for (const auto& player : match->players) {
                    EXPECT_TRUE(player->surname && player->country);
                }
            }
        }
    }
    EXPECT_EQ(teamSizes, (std::set<std::size_t>{2, 4}));
    EXPECT_GT(follows, 0);
    // The two checks place START_MS inside the 86400 seconds that begin at the date of the day at
    // index 3. That leaves three days before the start day and three after it.
    const auto today = schedule->days[3]->sequence->date.unixSeconds;
    EXPECT_LE(today, START_MS / 1000);
    EXPECT_GT(today + 86400, START_MS / 1000) << "the fourth day is the day the server started";
}

// Tallies the matches of all days and courts by status. A status that never occurs has no entry,
// and reading it with [] on the returned map yields 0, so callers can compare counts without
// looking for the key first.
std::map<int, int> statusCounts(const app::Schedule& schedule) {
    std::map<int, int> counts;
    for (const auto& day : schedule.days) {
        for (const auto& court : day->courts) {
            for (const auto& match : court->matches) {
                ++counts[match->status];
            }
        }
    }
    return counts;
}

TEST(DemoSchedule, ScoresMoveOnAsTheClockPasses) {
    DemoDevice demo;
    auto& model = app::ScheduleModel::instance();
    const std::string scores = app::ScheduleModel::SCORES;
    // Today at noon local time: the first matches of the day are under way.
    const std::int64_t noon = demo.backend.schedule().dayStart(3) + 12 * 3600 + 600;
    // The value is in seconds and the clock takes milliseconds. It lies 12 * 3600 + 600 = 43800
    // seconds after the start of day 3, ten minutes past twelve.
    demo.device.world.clock().setWallTimeMs(noon * 1000);
    auto before = statusCounts(*demo.load<app::SchedulePtr>(model, scores));
    EXPECT_GT(before[app::Match::STATUS_LIVE], 0);
    EXPECT_GT(before[app::Match::STATUS_COMPLETED], 0) << "the days before today are played";
    EXPECT_GT(before[app::Match::STATUS_SCHEDULED], 0);

    // Four hours on, the same model is loaded again from the same backend, so a difference between
    // the tallies comes from the clock. Live matches are not compared, because some end while
    // others begin and their number may go either way.
    demo.device.world.clock().setWallTimeMs((noon + 4 * 3600) * 1000);
    auto after = statusCounts(*demo.load<app::SchedulePtr>(model, scores));
    EXPECT_GT(after[app::Match::STATUS_COMPLETED], before[app::Match::STATUS_COMPLETED]);
    EXPECT_LT(after[app::Match::STATUS_SCHEDULED], before[app::Match::STATUS_SCHEDULED]);
}

TEST(DemoPlayers, ListNamesSplitIntoForenameAndSurname) {
    DemoDevice demo;
    auto players =
        demo.load<app::PlayerList>(app::PlayersModel::instance(), std::string("singles"));
    // This is a copy, so appending the wildcards leaves the roster itself unchanged. The list is
    // compared index by index below, which also fixes the order: regular players first, then
    // wildcards.
    auto everyone = demo::Roster::players();
    everyone.insert(everyone.end(), demo::Roster::wildcards().begin(),
                    demo::Roster::wildcards().end());
    // Has to be fatal, because the loop uses one index for both lists.
    ASSERT_EQ(players.size(), everyone.size());
    for (std::size_t i = 0; i < players.size(); ++i) {
        const auto& expected = everyone[i];
        EXPECT_EQ(players[i]->forename, expected.forename);
        EXPECT_EQ(players[i]->surname, expected.surname);
        EXPECT_EQ(players[i]->apiName, expected.apiName);
        EXPECT_TRUE(players[i]->imageUrl);
    }
    auto seeds = demo.load<app::PlayerList>(app::PlayersModel::instance(), std::string("seeds"));
    EXPECT_EQ(seeds.size(), 8u);
}

TEST(DemoPlayers, ProfilesAreComplete) {
    DemoDevice demo;
    // The long country name is compared with the roster's German one, so the language must be set
    // before the first profile is loaded.
    demo.setLanguage("de");
    // Wildcards are left out on purpose: a newcomer with turnedPro 0 and no wins, for example,
    // would fail the checks below.
    for (const auto& expected : demo::Roster::players()) {
        auto player = demo.load<app::PlayerPtr>(app::PlayerModel::instance(), expected.apiName);
        ASSERT_TRUE(player) << expected.apiName;
        EXPECT_EQ(player->surname, expected.surname);
        EXPECT_EQ(player->forename, expected.forename);
        EXPECT_EQ(player->country, expected.country);
        EXPECT_EQ(player->countryLong, expected.countryDe);
        EXPECT_GT(player->turnedPro, 2000);
        EXPECT_EQ(player->presentSingleRank, expected.rank);
        EXPECT_GT(player->singleMatchesWon, 0);
        // "n.a." here and "-" for the height are what a profile shows when the value is lacking,
        // so a complete profile must have neither.
        EXPECT_NE(player->prizeMoney, "n.a.");
        EXPECT_NE(player->height, "-");
        EXPECT_FALSE(player->privateInsights->empty());
        EXPECT_TRUE(player->imageUrl);
    }
}

TEST(DemoPlayers, TheHomePlayersIncludeTheWildcardsAndTheSeedsDoNot) {
    DemoDevice demo;
    auto home = demo.load<app::PlayerList>(app::PlayersModel::instance(), std::string("germany"));
    std::set<std::string> names;
    for (const auto& player : home) {
        EXPECT_EQ(player->country, "GER");
        names.insert(player->apiName.value_or(""));
    }
    for (const auto& wildcard : demo::Roster::wildcards()) {
        EXPECT_TRUE(names.count(wildcard.apiName)) << wildcard.apiName;
    }
    auto seeds = demo.load<app::PlayerList>(app::PlayersModel::instance(), std::string("seeds"));
    for (const auto& player : seeds) {
        // A seed with a quirk would break the tests that expect ordinary data, so the seeds have
        // to be free of them.
        EXPECT_TRUE(demo::Roster::find(*player->apiName)->quirk == demo::Quirk::NONE);
    }
}

TEST(DemoPlayers, WildcardProfilesCarryTheirQuirks) {
    DemoDevice demo;
    auto& model = app::PlayerModel::instance();
    auto newcomer = demo.load<app::PlayerPtr>(model, std::string("lena-sommer"));
    ASSERT_TRUE(newcomer);
    EXPECT_EQ(newcomer->bestSingleRank, 0);
    // The date is expected even though the best rank is 0, so the two fields have to be read
    // independently.
    EXPECT_EQ(newcomer->bestSingleRankDate, "07/2013");
    EXPECT_EQ(newcomer->singleMatchesWon, 0);
    EXPECT_EQ(newcomer->prizeMoney, "0");
    EXPECT_EQ(newcomer->turnedPro, 0);

    auto thin = demo.load<app::PlayerPtr>(model, std::string("marie-vogt"));
    ASSERT_TRUE(thin);
    EXPECT_EQ(thin->height, "-");
    // An absent optional does not equal an empty string, so this requires the field to be present
    // and empty.
    EXPECT_EQ(thin->privateInsights, "");
    EXPECT_GT(thin->singleMatchesWon, 0);

    for (const std::string lang : {"de", "en"}) {
        demo.setLanguage(lang);
        auto talkative = demo.load<app::PlayerPtr>(model, std::string("katrin-albers"));
        ASSERT_TRUE(talkative);
        EXPECT_GT(talkative->privateInsights->size(), 600u) << lang;
        EXPECT_NE(talkative->privateInsights->find("\n\n"), std::string::npos) << "paragraphs";
    }

    // The load is watched by hand because DemoDevice::load() would report the expected error as a
    // failure.
    Outcomes outcomes(model);
    model.load(std::string("johanna-reiter"));
    demo.device.world.advance(100);
    EXPECT_EQ(outcomes.errors, 1) << "the failing profile has no cached copy to fall back on";
}

// Talks to the backend directly, without a device, since the status and the delay belong to the
// reply and do not show in a model's result. The delay is read as a number, so the test does not
// have to wait for it.
TEST(DemoPlayers, TheSlowProfileIsHeldBackAndTheMissingPortraitIsNotFound) {
    demo::DemoBackend backend(demo_test::defaultOptions(), demo_test::START_MS);
    const auto slow = backend.handle(
        demo_test::post(demo_test::api("getplayerdetails", "0/en/theresa-lorenz/1373889600/0")),
        demo_test::START_MS);
    EXPECT_EQ(slow.status, 200);
    EXPECT_EQ(slow.delayMs, demo::Roster::SLOW_PROFILE_MS);
    const auto* paula = demo::Roster::find("paula-winter");
    // The pointer is dereferenced to build the portrait's path, so an unknown name has to end the
    // test here.
    ASSERT_NE(paula, nullptr);
    const auto portrait =
        backend.handle(demo_test::get(std::string(demo::DemoBackend::UPLOADS_PREFIX) +
                                      demo::Roster::portraitFile(*paula)),
                       demo_test::START_MS);
    EXPECT_EQ(portrait.status, 404);
}

TEST(DemoGallery, GalleriesHoldAtLeastTwelvePictures) {
    DemoDevice demo;
    for (const char* id : {"day1", "day2", "players"}) {
        auto gallery = demo.load<app::GalleryPtr>(app::GalleryModel::instance(), std::string(id));
        ASSERT_TRUE(gallery && gallery->images) << id;
        EXPECT_GE(gallery->images->size(), 12u);
        EXPECT_LE(gallery->images->size(), 20u);
        int upright = 0;
        for (const auto& image : *gallery->images) {
            EXPECT_TRUE(image->caption && image->thumbUrl && image->imageUrl);
            // Full pictures are five times the thumbnail on both sides: 1200 x 800 goes with 240 x
            // 160, and an upright 800 x 1200 with 160 x 240.
            EXPECT_EQ(image->thumbWidth * 5, image->imageWidth);
            EXPECT_EQ(image->thumbHeight * 5, image->imageHeight);
            EXPECT_EQ(image->imageWidth + image->imageHeight, 2000);  // 1200 x 800 either way
            upright += image->imageHeight > image->imageWidth ? 1 : 0;
        }
        // Together these two bounds demand at least one upright and at least one other picture in
        // each gallery.
        EXPECT_GT(upright, 0) << id;
        EXPECT_LT(upright, static_cast<int>(gallery->images->size())) << id;
        // The third picture is one the backend does not have.
        EXPECT_NE((*gallery->images)[2]->imageUrl->find(demo::MediaFeeds::MISSING_PHOTO),
                  std::string::npos);
        EXPECT_GT((*gallery->images)[1]->caption->size(), 100u);
    }
}

TEST(DemoVideos, PlaylistItemsReadAsAFeed) {
    DemoDevice demo;
    auto feed = demo.load<app::YoutubeFeedPtr>(app::YoutubeFeedModel::instance(),
                                               std::string("PLvelantisHighlights"));
    ASSERT_TRUE(feed && feed->videos);
    // Without this an empty feed would pass, as the loop would have nothing to check.
    ASSERT_FALSE(feed->videos->empty());
    for (const auto& video : *feed->videos) {
        ASSERT_TRUE(video->id);
        EXPECT_EQ(video->id->size(), 11u);
        EXPECT_TRUE(video->title);
        EXPECT_TRUE(video->publishedAt.valid);
        EXPECT_EQ(video->thumbWidth, 320) << "phones take the medium thumbnail";
    }
}

TEST(DemoNewsticker, MessagesChangeAndSometimesLink) {
    DemoDevice demo;
    auto& ticker = app::NewstickerModel::instance();
    Outcomes outcomes(ticker);
    ticker.startAutoRefresh();
    std::set<int> links;
    std::set<std::string> texts;
    // Each step moves the clock by one refresh interval and then notes the link of the message now
    // showing. The link has to be sampled here because the recorded results hold only the text
    // pieces.
    for (int poll = 0; poll < 24; ++poll) {
        demo.device.world.advance(app::NewstickerModel::AUTO_REFRESH_DELAY);
        links.insert(ticker.linkedId());
    }
    // Asks for slightly fewer results than the 24 polls, so the test does not depend on every
    // interval delivering one.
    ASSERT_GE(outcomes.results.size(), 20u);
    for (const auto& result : outcomes.results) {
        const app::NewstickerModel::Pieces& pieces = result;
        EXPECT_FALSE(pieces.empty());
        std::string joined;
        for (const auto& piece : pieces) {
            // A message arrives in pieces; joining them lets whole texts be compared, however they
            // were split.
            joined += piece;
        }
        texts.insert(joined);
    }
    EXPECT_GT(texts.size(), 2u);
    // -1 stands for a message without a link. Both kinds have to turn up during the polls.
    EXPECT_TRUE(links.count(-1));
    EXPECT_TRUE(links.count(demo::LiveMessageFeed::SCORES_ITEM));
}

// Success would need a readable menu, so the test records outcomes itself and expects one error
// and no result at all.
TEST(DemoKey, AWrongKeyGivesAReplyNoModelCanUse) {
    auto options = defaultOptions();
    options.apiKey = "ffffffffffffffffffffffffffffffff";
    DemoDevice demo("iphone", options);
    Outcomes outcomes(app::MenuModel::instance());
    app::MenuModel::instance().load();
    demo.device.world.advance(10);
    EXPECT_EQ(outcomes.errors, 1);
    EXPECT_TRUE(outcomes.results.empty());
}

TEST(DemoSwitches, AFixedCodeMakesTheModelUseItsCache) {
    auto options = defaultOptions();
    // The reply to getnews is replaced by the bare code "1", which carries no articles, so the
    // list can only come from the cache.
    options.fixedReplies["getnews"] = "1";
    DemoDevice demo("iphone", options);
    // The cache must be filled before the load. Its one article has a title the test can
    // recognise, and load() still sees one result and no error, as the fallback counts as a
    // success.
    demo.device.seedCache("news", R"({"channel": {"item": [{"title": "Cached"}]}})");
    auto news = demo.load<app::NewsList>(app::NewsModel::instance());
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0]->title, "Cached");
}

TEST(DemoSwitches, AMalformedReplyIsRejected) {
    auto options = defaultOptions();
    // Unlike the fixed code above, the method's reply is damaged, and with no cache seeded the
    // model has nothing to fall back on and must report an error.
    options.malformed.insert("getschedule");
    DemoDevice demo("iphone", options);
    Outcomes outcomes(app::ScheduleModel::instance());
    app::ScheduleModel::instance().load(std::string(app::ScheduleModel::SCORES));
    demo.device.world.advance(10);
    EXPECT_EQ(outcomes.errors, 1) << "no cache yet, and the cut reply does not parse";
}

}  // namespace
