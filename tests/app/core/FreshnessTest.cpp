/*
 * Checks what a model reports about the age and origin of its last result, and how the refresh and
 * alert settings are read. loadScores sets the backend's answer, loads the scores, lets the reply
 * arrive and returns the record. Later steps move the clock or drop the instances, while the
 * stored files remain in the same world.
 */
#include <gtest/gtest.h>

#include <string>

#include "Globals.h"
#include "Testing.h"
#include "models/ScheduleModel.h"
#include "platform/sim/World.h"

namespace {

using app::ScheduleModel;
using Source = app::BaseModel::Freshness::Source;

// A fixed wall time in milliseconds, so that receive times can be compared with a known start.
constexpr std::int64_t START_MS = 1373889600000;
constexpr const char* REPLY = R"({"days": []})";

class FreshnessTest : public ::testing::Test {
protected:
    FreshnessTest() { world.clock().setWallTimeMs(START_MS); }
    // Returns a reference into the model's own record. The first test copies it, because another
    // load or a reset of the instances would change it or leave it dangling.
    const app::BaseModel::Freshness& loadScores(sim::HttpReply reply) {
        world.http().route("getschedule", std::move(reply));
        ScheduleModel::instance().load(std::string(ScheduleModel::SCORES));
        world.advance(10);
        return ScheduleModel::instance().lastResult();
    }
    sim::World world;
};

TEST_F(FreshnessTest, TheScoresTellWhenTheirCopyWasReceivedAlsoAfterARestart) {
    const auto fresh = loadScores(sim::HttpReply::text(REPLY));
    EXPECT_EQ(fresh.source, Source::Fresh);
    EXPECT_EQ(fresh.cacheKey, "schedule_scores");
    const std::int64_t received = fresh.receivedMs;
    // loadScores advances the clock by 10 ms, so the time can lie slightly after the start; 20 ms
    // leaves room for that.
    EXPECT_NEAR(static_cast<double>(received), static_cast<double>(START_MS), 20);

    world.advance(60000);
    const auto confirmed = loadScores(sim::HttpReply::text("1"));
    EXPECT_EQ(confirmed.source, Source::Confirmed) << "the backend says the copy is current";
    EXPECT_GT(confirmed.receivedMs, received + 59000);

    world.advance(60000);
    // Stands in for a restart: objects in memory are dropped, files are kept. The time read next
    // must therefore come from storage.
    app::resetInstancesForTesting(&world.platform());
    const auto stored = loadScores(sim::HttpReply::ioError());
    EXPECT_EQ(stored.source, Source::Stored);
    EXPECT_EQ(stored.receivedMs, confirmed.receivedMs) << "kept beside the copy, not guessed";
}

TEST_F(FreshnessTest, AStoredCopyWithoutItsTimeSaysItIsUnknown) {
    loadScores(sim::HttpReply::text(REPLY));
    world.files().remove(world.files().storageDirectory() + "/schedule_scores.received.dat");
    // The copy itself is still there; 0 stands for a receive time that is not known.
    EXPECT_EQ(loadScores(sim::HttpReply::ioError()).receivedMs, 0);
}

struct SettingCase {
    const char* name;
    const char* json;
    std::int64_t liveRefreshMs;
    bool alerts;
};

class FanSettings : public ::testing::TestWithParam<SettingCase> {
protected:
    sim::World world;
};

TEST_P(FanSettings, AreReadFromTheSettingsFile) {
    auto& globals = app::Globals::instance();
    ASSERT_TRUE(globals.applySettings(GetParam().json));
    EXPECT_EQ(app::Globals::LIVE_REFRESH_MS(), GetParam().liveRefreshMs);
    EXPECT_EQ(app::Globals::FAVOURITE_ALERTS(), GetParam().alerts);
}

// Zero is accepted as a value of its own. A negative number or a wrong kind is ignored, so -1 and
// "5" both leave the default 30000, and applySettings still returns true.
INSTANTIATE_TEST_SUITE_P(
    Settings, FanSettings,
    ::testing::Values(SettingCase{"Defaults", "{}", 30000, true},
                      SettingCase{"Set", R"({"LIVE_REFRESH_MS": 10000, "FAVOURITE_ALERTS": false})",
                                  10000, false},
                      SettingCase{"Off", R"({"LIVE_REFRESH_MS": 0})", 0, true},
                      SettingCase{"WrongKinds",
                                  R"({"LIVE_REFRESH_MS": "5", "FAVOURITE_ALERTS": "no"})", 30000,
                                  true},
                      SettingCase{"Negative", R"({"LIVE_REFRESH_MS": -1})", 30000, true}),
    [](const ::testing::TestParamInfo<SettingCase>& c) { return std::string(c.param.name); });

}  // namespace
