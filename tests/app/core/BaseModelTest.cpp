/*
 * Drives the shared load, storage and error path of a typed model inside a simulated world whose
 * clock moves as the test advances it. EchoModel supplies the address, the cache key and the
 * parser, and records what its listeners hear. A test sets a route or seeds a stored copy, calls
 * load, then advances the world, because replies arrive on a later turn of the loop. It then
 * compares the delivered results, the error count and the text left in storage. A load without an
 * id works on the key "echo_all", so seeding that key prepares its stored copy.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Globals.h"
#include "managers/Environment.h"
#include "managers/Storage.h"
#include "models/TypedModel.h"
#include "platform/sim/World.h"

namespace {

// A model whose parser accepts any text starting with "ok" and returns it.
class EchoModel : public app::TypedModel<std::string> {
public:
    // Counts what the error listener hears, while handleErrorCalls counts the overridden hook, so
    // a test can check both ways an error is reported.
    int errors = 0;
    int handleErrorCalls = 0;
    std::vector<std::string> results;
    // Starts at -1 so that "getUrl has not run" differs from the 0 which a first request reports.
    std::int64_t lastRefreshSeen = -1;

    // Both listeners capture this. Their connections are the last members, so they are destroyed
    // before the results and counters the listeners write to.
    EchoModel() {
        mComplete = onComplete([this](const std::string& text) { results.push_back(text); });
        mError = onError([this] { ++errors; });
    }

    using BaseModel::getTime;

protected:
    // Runs inside load, so lastRefreshSeen is set as soon as load returns, without advancing the
    // world. An id "a" gives an address ending in "/1/a"; data that is no string, form variables
    // included, gives "/1/all".
    std::optional<std::string> getUrl(const app::RequestData& data) override {
        lastRefreshSeen = getLastRefresh();
        auto* id = std::get_if<std::string>(&data);
        return app::Globals::API_BASE_URL() + "getecho/" + app::Globals::API_KEY() + "/1/" +
               (id ? *id : std::string("all"));
    }
    // Uses the same id as the address, so "a" is kept under "echo_a" and cannot overwrite the copy
    // of "b". Form variables do not enter the key and share "echo_all".
    std::optional<std::string> getCacheKey(const app::RequestData& data) override {
        auto* id = std::get_if<std::string>(&data);
        return "echo_" + (id ? *id : std::string("all"));
    }
    std::string parse(const std::string& text) override {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: "ok fresh" passes, "not ok" does not.
        if (text.rfind("ok", 0) != 0) {
            throw std::runtime_error("not an echo reply");
        }
        return text;
    }
    void handleError() override { ++handleErrorCalls; }

private:
    kit::ScopedConnection mComplete;
    kit::ScopedConnection mError;
};

// The constructor body runs after world and model exist, so the model is built before the
// environment and the settings are in place. It reads the settings later, when a load asks for its
// address.
class BaseModelTest : public ::testing::Test {
protected:
    BaseModelTest() {
        world.installAssets();
        app::Environment::init(world.platform());
        // The request log test searches the log for exactly this text, so the two must stay the
        // same.
        app::Globals::instance().applySettings(R"({"API_KEY":"0123456789abcdef0123456789abcdef"})");
    }

    // A later call replaces the earlier answer, so a test can change the backend between two
    // loads.
    void reply(const std::string& body) {
        world.http().route("getecho", sim::HttpReply::text(body));
    }
    void offline() { world.http().route("getecho", sim::HttpReply::ioError()); }
    // Writes the file directly instead of going through a reply. This can plant an empty or
    // damaged copy, and the model has still seen no fresh reply in this run.
    void seedCache(const std::string& key, const std::string& text) {
        world.files().writeFile(app::Storage::pathFor(key), text);
    }

    // Declared before the model, so it is built first and destroyed last.
    sim::World world;
    EchoModel model;
};

TEST_F(BaseModelTest, FreshReplyIsDeliveredAndCachedRaw) {
    reply("ok fresh");
    model.load();
    EXPECT_TRUE(model.results.empty()) << "replies come on a later turn of the loop";
    world.advance(10);
    EXPECT_EQ(model.results, std::vector<std::string>{"ok fresh"});
    EXPECT_EQ(app::Storage::load("echo_all"), "ok fresh");
    // A load that names no method sends POST; ObjectDataBecomesOrderedFormVariables covers an
    // explicit GET.
    EXPECT_EQ(world.http().requests().at(0).request.method, "POST");
}

// One backend body, with or without a stored copy. expectResult is read only when expectComplete
// is true, so the error rows leave it empty.
struct CacheCase {
    const char* name;
    const char* body;
    bool cached;
    bool expectComplete;
    const char* expectResult;
};

// Names the case in test lists and failures, instead of a dump of its bytes.
void PrintTo(const CacheCase& c, std::ostream* os) {
    *os << c.name;
}

class CacheCodes : public BaseModelTest, public ::testing::WithParamInterface<CacheCase> {};

// With a copy seeded, a row expects one "ok cached" and no error. Without one it expects no
// result, one error signal and one handleError call.
TEST_P(CacheCodes, FallBackOrGoToTheParser) {
    const auto& c = GetParam();
    if (c.cached) {
        seedCache("echo_all", "ok cached");
    }
    reply(c.body);
    model.load();
    world.advance(10);
    if (c.expectComplete) {
        EXPECT_EQ(model.results, std::vector<std::string>{c.expectResult});
        EXPECT_EQ(model.errors, 0);
    } else {
        EXPECT_TRUE(model.results.empty());
        EXPECT_EQ(model.errors, 1);
        EXPECT_EQ(model.handleErrorCalls, 1);
    }
    if (c.cached) {
        EXPECT_EQ(app::Storage::load("echo_all"), "ok cached") << "a code is never stored";
    }
}

// White space around a code is ignored, so " \t1\r\n" acts like "1". The body "00" is no code: it
// reaches the parser, which throws because the text does not start with "ok". That looks the same
// from outside as a code without a copy, so the next test uses a parser that accepts it.
INSTANTIATE_TEST_SUITE_P(
    Table, CacheCodes,
    ::testing::Values(CacheCase{"zero_cached", "0", true, true, "ok cached"},
                      CacheCase{"one_cached", "1", true, true, "ok cached"},
                      CacheCase{"two_cached", "2", true, true, "ok cached"},
                      CacheCase{"zero_nocache", "0", false, false, ""},
                      CacheCase{"one_nocache", "1", false, false, ""},
                      CacheCase{"two_nocache", "2", false, false, ""},
                      CacheCase{"zero_newline_cached", "0\n", true, true, "ok cached"},
                      CacheCase{"one_in_space_cached", " \t1\r\n", true, true, "ok cached"},
                      CacheCase{"two_newline_nocache", "2\n", false, false, ""},
                      CacheCase{"null_cached", "null", true, true, "ok cached"},
                      CacheCase{"null_newline_nocache", "null\n", false, false, ""},
                      CacheCase{"empty_cached", "", true, true, "ok cached"},
                      CacheCase{"blank_nocache", " \n", false, false, ""},
                      CacheCase{"double_zero_goes_to_parser", "00", false, false, ""},
                      CacheCase{"rejected_reply_cached", "garbage", true, true, "ok cached"},
                      CacheCase{"rejected_reply_nocache", "garbage", false, false, ""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(BaseModelTest, NonCodeBodiesReachTheParser) {
    // "00" and "0 0" are not cache codes: a parser that accepted them would get them.
    class Accepting : public EchoModel {
        // Private here, yet still reached, since the base class calls it as a virtual method.
        std::string parse(const std::string& text) override { return "parsed:" + text; }
    } accepting;
    for (std::string body : {"00", "0 0"}) {
        reply(body);
        accepting.load();
        world.advance(10);
    }
    EXPECT_EQ(accepting.results, (std::vector<std::string>{"parsed:00", "parsed:0 0"}));
}

// Each of the seven bodies must be answered from the seeded copy, giving "parsed:ok good" seven
// times. If "null" got through, "parsed:null" would appear among the results and in the stored
// file's place.
TEST_F(BaseModelTest, BodiesThatMeanNothingNeverReachTheParserNorReplaceTheCopy) {
    // A parser that takes anything would turn these into an empty result and store them.
    class Accepting : public EchoModel {
        std::string parse(const std::string& text) override { return "parsed:" + text; }
    } accepting;
    seedCache("echo_all", "ok good");
    for (std::string body : {"0\n", "1 ", "\r\n2\r\n", "null", " null\n", "", "\n"}) {
        reply(body);
        accepting.load();
        world.advance(10);
        EXPECT_EQ(app::Storage::load("echo_all"), "ok good") << "after [" << body << "]";
    }
    EXPECT_EQ(accepting.results, std::vector<std::string>(7, "parsed:ok good"));
    // Sampled while the seventh load builds its address, so this 0 speaks for the six replies
    // before it.
    EXPECT_EQ(accepting.lastRefreshSeen, 0) << "none of them counts as a fresh reply";
}

TEST_F(BaseModelTest, OfflineUsesTheLastGoodReplyAndLogsTheError) {
    reply("ok first");
    model.load();
    world.advance(10);
    offline();
    model.load();
    world.advance(10);
    EXPECT_EQ(model.results, (std::vector<std::string>{"ok first", "ok first"}));
    // The listener gets a normal result from the stored copy, so the log is where the failure
    // shows.
    EXPECT_TRUE(world.application().logContains("ERROR [object EchoModel] API error: "));
}

// A backend that trickles makes progress all along; a minute after the request the model
// gives up on it all the same and answers from its stored copy.
TEST_F(BaseModelTest, AReplyNotWholeWithinAMinuteIsANetworkErrorAndTheStoredCopyIsUsed) {
    seedCache("echo_all", "ok stored");
    // Spread over an hour, 3,600,000 ms, so the reply is far from whole when the deadline comes.
    world.http().route("getecho", sim::HttpReply::trickle("ok fresh", 3600 * 1000));
    model.load();
    // Stops one millisecond short of the deadline; the single step that follows must tip it over.
    world.advance(platform::HttpClient::REPLY_DEADLINE_MS - 1);
    EXPECT_TRUE(model.results.empty());
    world.advance(1);
    EXPECT_EQ(model.results, std::vector<std::string>{"ok stored"});
    EXPECT_TRUE(world.application().logContains("no whole reply within 60 s"));
}

TEST_F(BaseModelTest, FirstLaunchOfflineRaisesError) {
    offline();
    model.load();
    world.advance(10);
    EXPECT_EQ(model.errors, 1);
    EXPECT_TRUE(model.results.empty());
}

// The third load exists to sample the last refresh: it must still be the time of the first reply,
// although the code "1" was answered in between.
TEST_F(BaseModelTest, CacheCodeKeepsTheLastRefreshOfTheLastFreshReply) {
    reply("ok fresh");
    model.load();
    world.advance(10);
    const auto freshAt = EchoModel::getTime();
    world.advance(5000);
    reply("1");
    model.load();
    world.advance(10);
    EXPECT_EQ(model.results.back(), "ok fresh");
    model.load();
    EXPECT_EQ(model.lastRefreshSeen, freshAt);
    // Shows that the clock has moved on by whole seconds, so the equality above is not met by
    // chance.
    EXPECT_NE(freshAt, EchoModel::getTime());
}

// The stored copy comes from an earlier run and does not count as a refresh. No advance is needed,
// because the value is sampled within load.
TEST_F(BaseModelTest, FirstRequestAfterLaunchReportsZeroLastRefresh) {
    seedCache("echo_all", "ok from an earlier run");
    reply("ok");
    model.load();
    EXPECT_EQ(model.lastRefreshSeen, 0);
}

TEST_F(BaseModelTest, TwoLoadsInARowReportOnlyTheSecond) {
    // Answers with the last part of the address, so "/1/b" gives "ok b" and the result tells which
    // request was delivered.
    world.http().route("getecho/", [](const platform::HttpRequest& r) {
        return sim::HttpReply::text("ok " + r.url.substr(r.url.rfind('/') + 1));
    });
    model.load(std::string("a"));
    model.load(std::string("b"));
    world.advance(10);
    EXPECT_EQ(model.results, std::vector<std::string>{"ok b"});
    EXPECT_TRUE(world.http().requests().at(0).cancelled);
}

TEST_F(BaseModelTest, CancelSilencesTheRequest) {
    reply("ok");
    model.load();
    model.cancel();
    world.advance(100);
    EXPECT_TRUE(model.results.empty());
    EXPECT_EQ(model.errors, 0);
}

// Request ids let one caller cancel its own request without ending a later one. The id 0 means
// that nothing is pending.
TEST_F(BaseModelTest, CancellingAnEndedRequestLeavesTheNewerOneAlone) {
    reply("ok");
    EXPECT_EQ(model.pendingRequest(), 0u);
    model.load();
    const auto first = model.pendingRequest();
    EXPECT_NE(first, 0u);
    model.load();  // someone else asks again: the first request ends silently
    const auto second = model.pendingRequest();
    EXPECT_NE(second, first);
    // The first id is no longer current, so this must leave the second request loading.
    model.cancel(first);
    EXPECT_TRUE(model.isLoading());
    world.advance(10);
    EXPECT_EQ(model.results, std::vector<std::string>{"ok"});
    model.cancel(second);  // answered already: nothing to end
    EXPECT_EQ(model.pendingRequest(), 0u);

    model.load();
    model.cancel(model.pendingRequest());
    world.advance(10);
    EXPECT_EQ(model.results.size(), 1u);
}

// An empty file must end in an error, not in an empty text handed to the parser.
TEST_F(BaseModelTest, EmptyCacheFileCountsAsNone) {
    seedCache("echo_all", "");
    offline();
    model.load();
    world.advance(10);
    EXPECT_EQ(model.errors, 1);
}

TEST_F(BaseModelTest, CorruptedCacheFileIsNoCachedCopy) {
    // The length 10 counts 7 letters, the zero byte and "ok". Without it the text would end at the
    // zero byte.
    seedCache("echo_all", std::string("garbage\0ok", 10));
    offline();
    model.load();
    world.advance(10);
    EXPECT_EQ(model.errors, 1);
    EXPECT_TRUE(model.results.empty());
}

TEST_F(BaseModelTest, ACachedCopyWithBrokenTextIsReadLikeTheReplyItWas) {
    // The copy is the raw reply, which was read leniently; offline it must read the same.
    seedCache("echo_all", std::string("ok \xF0\x9F", 5));
    offline();
    model.load();
    world.advance(10);
    EXPECT_EQ(model.errors, 0);
    // The bytes F0 9F begin a four-byte character that never ends; together they become one
    // replacement character, EF BF BD.
    EXPECT_EQ(model.results, std::vector<std::string>{"ok \xEF\xBF\xBD"});
}

// Delivery does not depend on storing: the result arrives, the failure is logged, and loading the
// key gives no value.
TEST_F(BaseModelTest, UnwritableStorageStillDeliversAndLogs) {
    world.files().setStorageWritable(false);
    reply("ok fresh");
    model.load();
    world.advance(10);
    EXPECT_EQ(model.results, std::vector<std::string>{"ok fresh"});
    EXPECT_TRUE(world.application().logContains("EXCEPTION [object Storage]"));
    EXPECT_EQ(app::Storage::load("echo_all"), std::nullopt);
}

// A failed write must leave the older copy whole and no ".tmp" file beside it.
TEST_F(BaseModelTest, FailedWriteKeepsTheLastGoodReply) {
    reply("ok good");
    model.load();
    world.advance(10);
    world.files().setStorageWritable(false);
    reply("ok newer");
    model.load();
    world.advance(10);
    EXPECT_EQ(app::Storage::load("echo_all"), "ok good");
    EXPECT_FALSE(world.files().exists(app::Storage::pathFor("echo_all") + ".tmp"));
}

TEST_F(BaseModelTest, ModesAndIdsAreCachedApart) {
    reply("ok a");
    model.load(std::string("a"));
    world.advance(10);
    reply("ok b");
    model.load(std::string("b"));
    world.advance(10);
    EXPECT_EQ(app::Storage::load("echo_a"), "ok a");
    EXPECT_EQ(app::Storage::load("echo_b"), "ok b");
}

// Variables keep the order they were given in, so "zeta" stays ahead of "alpha". In "a b&c" the
// space becomes "+" and the ampersand "%26", which keeps it from splitting the value.
TEST_F(BaseModelTest, ObjectDataBecomesOrderedFormVariables) {
    reply("ok");
    model.load(platform::FormVariables{{"zeta", "1"}, {"alpha", "a b&c"}}, "GET");
    world.advance(10);
    const auto& request = world.http().requests().at(0).request;
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(platform::encodeVariables(request.variables), "zeta=1&alpha=a+b%26c");
}

// Two secrets travel by different ways, one in the address and one as the variable "key". Neither
// may show in a log line, while harmless variables stay readable.
TEST_F(BaseModelTest, RequestLogHidesTheApiKeyAndKeyVariable) {
    reply("ok");
    model.load(platform::FormVariables{{"key", "AIzaSecretValue"}, {"part", "snippet"}});
    world.advance(10);
    bool sawLoading = false;
    for (const auto& line : world.application().logLines()) {
        EXPECT_EQ(line.find("0123456789abcdef0123456789abcdef"), std::string::npos) << line;
        EXPECT_EQ(line.find("AIzaSecretValue"), std::string::npos) << line;
        sawLoading |= line.rfind("INFO [object EchoModel] Loading ", 0) == 0;
    }
    // Without this the search would also pass on a log that holds no request at all.
    EXPECT_TRUE(sawLoading);
    EXPECT_TRUE(world.application().logContains("key=***&part=snippet"));
}

TEST_F(BaseModelTest, ListenerThatReloadsFromErrorKeepsOneRequestInFlight) {
    // Start-up retries the app structure from its error listener, at once and without limit.
    offline();
    int attempts = 0;
    // The first two errors load again while still offline; the third switches the route first.
    // That makes four loads, three errors and one result.
    kit::ScopedConnection retry = model.onError([&] {
        if (++attempts < 3) {
            model.load();
        } else {
            reply("ok at last");
            model.load();
        }
    });
    model.load();
    world.advance(100);
    EXPECT_EQ(attempts, 3);
    EXPECT_EQ(model.results, std::vector<std::string>{"ok at last"});
}

TEST_F(BaseModelTest, GetTimeIsSixtyFourBit) {
    // The value in seconds, 4,102,444,800, is above the signed 32-bit maximum of 2,147,483,647;
    // the extra 400 ms round down.
    world.clock().setWallTimeMs(4'102'444'800'400);  // 2100-01-01, past the 32-bit limit
    EXPECT_EQ(EchoModel::getTime(), 4'102'444'800);
    world.clock().setWallTimeMs(1'000'500);
    EXPECT_EQ(EchoModel::getTime(), 1001) << "rounded to nearest";
}

}  // namespace
