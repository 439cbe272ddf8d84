/*
 * Runs the models against the request protocol they share: build an address, send it, then answer
 * with the fresh reply or with the copy stored under that request's own key. A table of models is
 * crossed with a table of situations, and further tests look at keys that depend on an id, the
 * time carried by a second request, the escaping of ids, the log, and the length of file names. A
 * test first sets up the Device and the routes, then calls load, and moves the simulated clock
 * forward before it looks at results.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "ModelTestSupport.h"
#include "models/GalleryModel.h"
#include "models/MenuModel.h"
#include "models/NewsModel.h"
#include "models/NewstickerModel.h"
#include "models/PlayerModel.h"
#include "models/PlayersModel.h"
#include "models/ScheduleModel.h"
#include "models/YoutubeFeedModel.h"

namespace {

using namespace models_test;

// Each model against the request protocol: its address, its cache key, and the fallback to
// the cached reply of exactly that key.
struct ModelCase {
    const char* name;
    // A function rather than a reference: the table is built when the tests are registered, before
    // a test has made its Device, so the shared model must not be touched until the test runs.
    std::function<app::BaseModel&()> model;
    std::function<void()> load;
    const char* route;     // part of the address that identifies the call
    const char* cacheKey;  // the file a good reply lands in
    const char* reply;     // a small usable reply
    const char* url;       // the address after the API base (or in full for the video feed)
};

// The start of the simulated clock in seconds; the clock itself counts milliseconds.
const std::string T = "1700000000";

// In the addresses, KEY and T are marks that expand fills in. The 0 before the language in the
// news address is the time of the last fresh reply, which a first request does not have yet. A
// model that loads by id has the id in its cache key as well, as in gallery_77.
std::vector<ModelCase> modelCases() {
    using namespace app;
    return {
        {"menu", []() -> BaseModel& { return MenuModel::instance(); },
         [] { MenuModel::instance().load(); }, "getappstructure", "menu", R"([{"id":1}])",
         "getappstructure/KEY/1/0/en/T/1/633"},
        {"news", []() -> BaseModel& { return NewsModel::instance(); },
         [] { NewsModel::instance().load(); }, "getnews", "news", R"({"channel":{}})",
         "getnews/KEY/1/0/en/T"},
        {"schedule", []() -> BaseModel& { return ScheduleModel::instance(); },
         [] { ScheduleModel::instance().load(std::string(ScheduleModel::SCORES)); }, "getschedule",
         "schedule_scores", R"({"days":[]})", "getschedule/KEY/1/0/en/T/scores"},
        {"players", []() -> BaseModel& { return PlayersModel::instance(); },
         [] { PlayersModel::instance().load(std::string("seeded")); }, "getplayerlist",
         "players_seeded", R"({"player":[]})", "getplayerlist/KEY/1/0/en/T/seeded"},
        {"player", []() -> BaseModel& { return PlayerModel::instance(); },
         [] { PlayerModel::instance().load(std::string("halvorsen")); }, "getplayerdetails",
         "player_halvorsen", R"({})", "getplayerdetails/KEY/1/0/en/halvorsen/T/0"},
        {"gallery", []() -> BaseModel& { return GalleryModel::instance(); },
         [] { GalleryModel::instance().load(std::string("77")); }, "getgallery", "gallery_77",
         R"({"tab":[]})", "getgallery/KEY/1/0/en/T/77"},
        {"youtube", []() -> BaseModel& { return YoutubeFeedModel::instance(); },
         [] { YoutubeFeedModel::instance().load("PL1"); }, "playlistItems", "youtubeFeed_PL1",
         R"({"items":[]})", "http://127.0.0.1:8080/youtube/v3/playlistItems"},
        {"newsticker", []() -> BaseModel& { return NewstickerModel::instance(); },
         [] { NewstickerModel::instance().load(); }, "getlivemessages", "newsticker",
         R"({"live_messages":[]})", "getlivemessages/KEY/1/0/en/T"},
    };
}

// Replaces every KEY and then every T, also within the key just filled in, so neither an address
// in the table nor the key may hold another capital T. The API base is put in front only
// afterwards and is not searched. An address that already starts with http is used as it is.
std::string expand(std::string url) {
    for (auto [from, to] : {std::pair<std::string, std::string>{"KEY", API_KEY}, {"T", T}}) {
        for (auto pos = url.find(from); pos != std::string::npos; pos = url.find(from, pos + 1)) {
            url.replace(pos, from.size(), to);
        }
    }
    return url.rfind("http", 0) == 0 ? url : app::Globals::API_BASE_URL() + url;
}

// A code is a reply that is a bare number instead of data. It is valid JSON but holds nothing to
// show, so it leads to the stored copy just as broken text and a lost connection do.
enum class Situation {
    Fresh,
    CodeWithCache,
    CodeWithoutCache,
    MalformedWithCache,
    MalformedWithoutCache,
    OfflineWithCache
};

struct SituationCase {
    const char* name;
    Situation situation;
};

// Name the cases in test lists and failures, instead of dumps of their bytes.
void PrintTo(const ModelCase& c, std::ostream* os) {
    *os << c.name;
}
void PrintTo(const SituationCase& c, std::ostream* os) {
    *os << c.name;
}

// Each test gets one pair of a model and a situation.
class ModelProtocol : public ::testing::TestWithParam<std::tuple<ModelCase, SituationCase>> {};

TEST_P(ModelProtocol, AnswersFromTheReplyOrTheCacheOfItsOwnKey) {
    const auto& [m, s] = GetParam();
    Device device;
    auto& model = m.model();
    // It must listen before the load, since an outcome is announced once and not kept for later.
    Counts outcomes(model);
    const bool cached = s.situation == Situation::CodeWithCache ||
                        s.situation == Situation::MalformedWithCache ||
                        s.situation == Situation::OfflineWithCache;
    if (cached) {
        // The stored copy is the same text as the fresh reply in the table, so one expected value
        // serves for the storage check at the end.
        device.seedCache(m.cacheKey, m.reply);
    }
    switch (s.situation) {
        case Situation::Fresh:
            device.world.http().route(m.route, sim::HttpReply::text(m.reply));
            break;
        case Situation::CodeWithCache:
        case Situation::CodeWithoutCache:
            device.world.http().route(m.route, sim::HttpReply::text("2"));
            break;
        case Situation::MalformedWithCache:
        case Situation::MalformedWithoutCache:
            // Cut off after the colon, so it cannot be parsed as JSON.
            device.world.http().route(m.route, sim::HttpReply::text("{\"broken\": "));
            break;
        case Situation::OfflineWithCache:
            device.world.http().route(m.route, sim::HttpReply::ioError());
            break;
    }
    m.load();
    device.world.advance(10);

    // One request even when the reply is unusable: the model turns to its copy and does not ask
    // again.
    ASSERT_EQ(device.world.http().requests().size(), 1u);
    EXPECT_EQ(device.world.http().requests()[0].request.url, expand(m.url));
    // An answer from the stored copy counts as a full success: one completion and no error beside
    // it. Only a failure without a copy is reported as an error.
    const bool expectComplete = s.situation == Situation::Fresh || cached;
    EXPECT_EQ(outcomes.completes, expectComplete ? 1 : 0);
    EXPECT_EQ(outcomes.errors, expectComplete ? 0 : 1);
    // After a failure without a copy the storage must still be empty. A code or broken text that
    // was stored would be read back as the good copy the next time.
    EXPECT_EQ(app::Storage::load(m.cacheKey), s.situation == Situation::Fresh || cached
                                                  ? std::optional<std::string>(m.reply)
                                                  : std::nullopt);
}

// Eight models in six situations give 48 tests.
INSTANTIATE_TEST_SUITE_P(
    Models, ModelProtocol,
    ::testing::Combine(
        ::testing::ValuesIn(modelCases()),
        ::testing::Values(SituationCase{"fresh", Situation::Fresh},
                          SituationCase{"code_cached", Situation::CodeWithCache},
                          SituationCase{"code_uncached", Situation::CodeWithoutCache},
                          SituationCase{"malformed_cached", Situation::MalformedWithCache},
                          SituationCase{"malformed_uncached", Situation::MalformedWithoutCache},
                          SituationCase{"offline_cached", Situation::OfflineWithCache})),
    [](const auto& p) {
        // Gives names such as menu_fresh. GoogleTest wants these names to be unique and made of
        // letters, digits and underscores, so the two parts are joined with an underscore.
        return std::string(std::get<0>(p.param).name) + "_" + std::get<1>(p.param).name;
    });

TEST(ModelRequests, SecondRequestCarriesTheTimeOfTheLastFreshReply) {
    Device device;
    device.world.http().route("getnews", sim::HttpReply::text(R"({"channel":{}})"));
    app::NewsModel::instance().load();
    device.world.advance(10);
    // Routing the same call again takes the place of the earlier answer, which lets one test go
    // from a good reply to a code.
    device.world.http().route("getnews", sim::HttpReply::text("1"));
    app::NewsModel::instance().load();
    device.world.advance(10);
    app::NewsModel::instance().load();
    device.world.advance(10);
    const auto& requests = device.world.http().requests();
    ASSERT_EQ(requests.size(), 3u);
    // The first reply came 1 ms after 1700000000000; the "1" reply leaves that time in place.
    EXPECT_NE(requests[1].request.url.find("/1/1700000000/en/1700000000"), std::string::npos)
        << requests[1].request.url;
    // The third request comes after the bare 1. Had that reply counted as fresh or wiped the time,
    // this part of the address could show it; only the first reply may set it.
    EXPECT_NE(requests[2].request.url.find("/1/1700000000/en/"), std::string::npos);
}

// Data-dependent keys: a good reply for one id is never shown for another.
struct ApartCase {
    // Both loads go to the same route and get the same reply, so nothing but the id tells them
    // apart, and with it the key of the stored copy.
    const char* name;
    std::function<void()> loadFirst;
    std::function<void()> loadSecond;
    const char* route;
    const char* reply;
};

// Names the case in test lists and failures, instead of a dump of its bytes.
void PrintTo(const ApartCase& c, std::ostream* os) {
    *os << c.name;
}

class CachedApart : public ::testing::TestWithParam<ApartCase> {};

TEST_P(CachedApart, AFailureNeverShowsAnotherKeysReply) {
    const auto& c = GetParam();
    Device device;
    device.world.http().route(c.route, sim::HttpReply::text(c.reply));
    // The first load runs before a listener is attached, so it stores its copy without being
    // counted.
    c.loadFirst();
    device.world.advance(10);
    // From here on both ids get a bare code, and any success has to come from a stored copy.
    device.world.http().route(c.route, sim::HttpReply::text("0"));
    int errors = 0;
    int completes = 0;
    // Declared after the counters, so the connections are destroyed before the counters their
    // callbacks refer to.
    std::vector<kit::ScopedConnection> connections;
    // The case does not say which model it loads, so all five are listened to. Only the one that
    // was loaded should speak up.
    for (app::BaseModel* model : std::initializer_list<app::BaseModel*>{
             &app::ScheduleModel::instance(), &app::PlayersModel::instance(),
             &app::PlayerModel::instance(), &app::GalleryModel::instance(),
             &app::YoutubeFeedModel::instance()}) {
        connections.emplace_back(model->onError([&] { ++errors; }));
        // Any result type: the plain event is what all five share.
        connections.emplace_back(model->addEventListener(app::BaseModel::EVENT_COMPLETE,
                                                         [&](kit::Event&) { ++completes; }));
    }
    c.loadSecond();
    device.world.advance(10);
    // The second id has no copy of its own. A completion here would mean that it was shown the
    // first one's data.
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(completes, 0);
    // The route still answers with the code, so this completion proves that the failed second load
    // left the first copy alone.
    c.loadFirst();
    device.world.advance(10);
    EXPECT_EQ(completes, 1) << "the first key still answers from its own cache";
}

// The models loaded with an id or a mode are listed here. Menu, news and newsticker load without
// one and have a single fixed key.
INSTANTIATE_TEST_SUITE_P(
    Keys, CachedApart,
    ::testing::Values(
        ApartCase{"schedule_modes",
                  [] { app::ScheduleModel::instance().load(std::string("scores")); },
                  [] { app::ScheduleModel::instance().load(std::string("schedule")); },
                  "getschedule", R"({"days":[]})"},
        ApartCase{"player_lists", [] { app::PlayersModel::instance().load(std::string("a")); },
                  [] { app::PlayersModel::instance().load(std::string("b")); }, "getplayerlist",
                  R"({"player":[]})"},
        ApartCase{"player_profiles", [] { app::PlayerModel::instance().load(std::string("a")); },
                  [] { app::PlayerModel::instance().load(std::string("b")); }, "getplayerdetails",
                  R"({})"},
        ApartCase{"galleries", [] { app::GalleryModel::instance().load(std::string("1")); },
                  [] { app::GalleryModel::instance().load(std::string("2")); }, "getgallery",
                  R"({"tab":[]})"},
        ApartCase{"playlists", [] { app::YoutubeFeedModel::instance().load("PL1"); },
                  [] { app::YoutubeFeedModel::instance().load("PL2"); }, "playlistItems",
                  R"({"items":[]})"}),
    [](const auto& p) { return std::string(p.param.name); });

// An id must stay one segment of the path. In the first id the slash, the question mark, the
// equals sign and the hash are escaped, while its dots may stay because they are only part of a
// longer segment. The second id is nothing but two dots, which as a segment would mean one level
// up, so there the dots are escaped too. No route is set, as only the addresses matter.
TEST(ModelRequests, OutsideIdsCannotChangeTheRequestPath) {
    Device device;
    app::GalleryModel::instance().load(std::string("../x?y=1#z"));
    app::PlayerModel::instance().load(std::string(".."));
    device.world.advance(10);
    const auto& requests = device.world.http().requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].request.url, expand("getgallery/KEY/1/0/en/T/..%2Fx%3Fy%3D1%23z"));
    EXPECT_EQ(requests[1].request.url, expand("getplayerdetails/KEY/1/0/en/%2E%2E/T/0"));
}

TEST(ModelRequests, VideoFeedIsAGetWithItsFourVariablesAndTheKeyMasked) {
    Device device;
    app::YoutubeFeedModel::instance().load("PLabc");
    device.world.advance(10);
    // The variables are kept apart from the address, which is why the table at the top expects an
    // address without them for this model.
    const auto& request = device.world.http().requests().at(0).request;
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.variables, (platform::FormVariables{{"key", GOOGLE_KEY},
                                                          {"maxResults", "50"},
                                                          {"part", "snippet"},
                                                          {"playlistId", "PLabc"}}));
    // This shows that the variables do reach the log. Without it, the check that the key is
    // missing would also pass if nothing had been logged.
    EXPECT_TRUE(device.world.application().logContains("maxResults=50&part=snippet"));
    EXPECT_FALSE(device.world.application().logContains(GOOGLE_KEY));
}

TEST(ModelRequests, ApiKeyStaysOutOfTheLog) {
    Device device;
    app::MenuModel::instance().load();
    device.world.advance(10);
    // The log must hold the line about the request first, or the missing key would prove nothing.
    EXPECT_TRUE(device.world.application().logContains("Loading "));
    EXPECT_FALSE(device.world.application().logContains(API_KEY));
}

// The keys that grow with the request's data: ids from the app structure and the feeds. The
// longest a backend sends (60 non-ASCII letters) must still be stored and found offline.
TEST(ModelProtocolKeys, TheLongestKeysOfEveryModelAreStoredAndFoundOffline) {
    using namespace app;
    // Each letter takes two bytes in UTF-8, so the id has 120 bytes, and 360 characters once every
    // byte is percent-escaped. The length of a file name has to be judged by such forms, not by
    // the 60 letters.
    std::string id;
    for (int i = 0; i < 60; ++i) {
        id += "\xC3\xA9";
    }
    struct KeyCase {
        const char* name;
        std::function<BaseModel&()> model;
        std::function<void()> load;
        const char* route;
        const char* reply;
    };
    // The functions hold the id by reference. It is complete by now and outlives the table, so it
    // must not be changed or moved below the table.
    const std::vector<KeyCase> cases = {
        {"schedule", []() -> BaseModel& { return ScheduleModel::instance(); },
         [&] { ScheduleModel::instance().load(id); }, "getschedule", R"({"days":[]})"},
        {"players", []() -> BaseModel& { return PlayersModel::instance(); },
         [&] { PlayersModel::instance().load(id); }, "getplayerlist", R"({"player":[]})"},
        {"player", []() -> BaseModel& { return PlayerModel::instance(); },
         [&] { PlayerModel::instance().load(id); }, "getplayerdetails", R"({})"},
        {"gallery", []() -> BaseModel& { return GalleryModel::instance(); },
         [&] { GalleryModel::instance().load(id); }, "getgallery", R"({"tab":[]})"},
        {"youtube", []() -> BaseModel& { return YoutubeFeedModel::instance(); },
         [&] { YoutubeFeedModel::instance().load(id); }, "playlistItems", R"({"items":[]})"},
    };
    for (const auto& c : cases) {
        // A new Device for each model, so the storage listed below holds only the files of this
        // one.
        Device device;
        Counts outcomes(c.model());
        device.world.http().route(c.route, sim::HttpReply::text(c.reply));
        c.load();
        device.world.advance(10);
        // The first load has stored its copy online. The second has no connection and must work
        // out the same file name again to find it.
        device.world.http().route(c.route, sim::HttpReply::ioError());
        c.load();
        device.world.advance(10);
        // One completion is from the network and one from storage. A copy that could not be stored
        // would turn the second into an error.
        EXPECT_EQ(outcomes.completes, 2) << c.name;
        EXPECT_EQ(outcomes.errors, 0) << c.name << ": the offline copy was there";
        // A model that keeps the time of its copy stores it beside the copy, under a key of
        // its own that must fit as well.
        const auto stored =
            device.world.files().listDirectory(device.world.files().storageDirectory());
        // The schedule is the model with a time beside its copy, hence two files. The name is
        // wrapped because comparing two plain character pointers would compare addresses and not
        // the text.
        const bool stamped = std::string_view(c.name) == "schedule";
        ASSERT_EQ(stored.size(), stamped ? 2u : 1u) << c.name;
        for (const auto& name : stored) {
            // The limit counts bytes, as size does, and it is checked for the time's file too,
            // whose name differs from that of the copy.
            EXPECT_LE(name.size(), Storage::MAX_FILE_NAME_BYTES) << c.name;
        }
    }
}

}  // namespace
