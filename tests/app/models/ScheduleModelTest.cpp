#include <gtest/gtest.h>

#include <memory>

#include "ModelTestSupport.h"
#include "models/ScheduleModel.h"

namespace {

using namespace models_test;
using app::ScheduleModel;

const char* const FULL = R"({
  "sequence_map": {"d1": 1373882400, "d2": "1373968800"},
  "player_map": {
    "p1": {"forename": "Ingrid", "surname": "Halvorsen", "country": "GER"},
    "p2": {"forename": "Mona", "surname": "Ekdahl", "country": "GER"},
    "p3": {"surname": "Marquardt"}},
  "match_map": {
    "m1": {"status": "2", "time": 1373886000, "follows": "0", "ptA": 15, "ptB": "AD",
           "players": ["p1", "p2", "nobody"],
           "sets": [{"a": "6", "b": 4, "time": 40}, {"a": 3}], "messages": ["Rain", 7]},
    "m2": {"status": 1, "follows": "00", "players": {"p1": 1}},
    "m3": {"follows": false, "time": "soon"}},
  "court_map": {"c1": "Center Court", "c2": "Court 1"},
  "days": [
    {"sequence": "d1", "courts": [
      {"id": "c1", "time": 1373882400, "matches": ["m1", "m2", "missing"]},
      {"id": "c2", "matches": ["m1"]},
      {"id": "unknown", "matches": ["m3"]}]},
    {"sequence": "nope", "courts": []},
    {"sequence": "d2"}]
})";

TEST(ScheduleModel, BuildsDaysCourtsMatchesAndPlayers) {
    Device device;
    auto schedule = ScheduleModel::instance().parse(FULL);
    ASSERT_EQ(schedule->days.size(), 2u) << "a day of an unknown sequence is dropped";
    const auto& day = *schedule->days[0];
    EXPECT_EQ(day.sequence->id, "d1");
    EXPECT_EQ(day.sequence->date, app::DateTime::fromUnixSeconds(1373882400));
    EXPECT_EQ(schedule->days[1]->sequence->date, app::DateTime::fromUnixSeconds(1373968800));
    EXPECT_TRUE(schedule->days[1]->courts.empty());
    ASSERT_EQ(day.courts.size(), 2u);
    const auto& center = *day.courts[0];
    EXPECT_EQ(center.id, "c1");
    EXPECT_EQ(center.name, "Center Court");
    EXPECT_EQ(center.time, app::DateTime::fromUnixSeconds(1373882400));
    EXPECT_EQ(day.courts[1]->time, app::DateTime::fromUnixSeconds(0));
    ASSERT_EQ(center.matches.size(), 2u);
    EXPECT_EQ(center.matches[0], day.courts[1]->matches[0]) << "one Match object for both";

    const auto& m1 = *center.matches[0];
    EXPECT_EQ(m1.status, app::Match::STATUS_COMPLETED);
    EXPECT_EQ(m1.time, app::DateTime::fromUnixSeconds(1373886000));
    EXPECT_FALSE(m1.follows);
    EXPECT_EQ(m1.ptA, "15");
    EXPECT_EQ(m1.ptB, "AD");
    ASSERT_EQ(m1.players.size(), 2u);
    EXPECT_EQ(*m1.players[0]->surname, "Halvorsen");
    EXPECT_EQ(*m1.players[1]->country, "GER");
    ASSERT_EQ(m1.sets.size(), 2u);
    EXPECT_EQ(m1.sets[0].pointsA, 6);
    EXPECT_EQ(m1.sets[0].pointsB, 4);
    EXPECT_EQ(m1.sets[0].time, 40);
    EXPECT_EQ(m1.sets[1].pointsB, 0);
    EXPECT_EQ(m1.messages, (std::vector<std::string>{"Rain", "7"}));

    const auto& m2 = *center.matches[1];
    EXPECT_TRUE(m2.follows) << "the text 00 counts as true";
    EXPECT_TRUE(m2.players.empty()) << "players as an object is no list";
    EXPECT_EQ(m2.time, app::DateTime::fromUnixSeconds(0));
    EXPECT_EQ(m2.ptA, "0");
}

TEST(ScheduleModel, ReadsFollowsAndTimesByTheirRules) {
    struct Case {
        const char* member;
        bool follows;
    };
    Device device;
    for (const auto& c : {Case{"", false}, Case{R"("follows": "0",)", false},
                          Case{R"("follows": 0,)", false}, Case{R"("follows": 0.0,)", false},
                          Case{R"("follows": false,)", false}, Case{R"("follows": null,)", false},
                          Case{R"("follows": "",)", false}, Case{R"("follows": "1",)", true},
                          Case{R"("follows": true,)", true}, Case{R"("follows": [],)", true}}) {
        auto text = std::string(R"({"match_map": {"m": {)") + c.member +
                    R"( "x": 1}}, "court_map": {"c": "C"}, "sequence_map": {"d": 0},
                       "days": [{"sequence": "d", "courts": [{"id": "c", "matches": ["m"]}]}]})";
        auto schedule = ScheduleModel::instance().parse(text);
        EXPECT_EQ(schedule->days[0]->courts[0]->matches[0]->follows, c.follows) << c.member;
    }
    auto schedule = ScheduleModel::instance().parse(
        R"({"match_map": {"m": {"time": "soon", "status": "2.5"}}, "days": [{"sequence": "d",
            "courts": [{"id": "c", "time": "x", "matches": ["m"]}]}]})");
    const auto& court = *schedule->days[0]->courts[0];
    EXPECT_FALSE(court.time.valid) << "a present time without digits";
    EXPECT_FALSE(court.matches[0]->time.valid);
    EXPECT_EQ(court.matches[0]->status, 2);
}

TEST(ScheduleModel, TablesOfEarlierRepliesServeLaterOnes) {
    Device device;
    auto& model = ScheduleModel::instance();
    model.parse(FULL);
    auto schedule = model.parse(R"({
        "match_map": {"m9": {"players": ["p3", "p1"]}},
        "days": [{"sequence": "d2", "courts": [{"id": "c2", "matches": ["m9", "m1"]}]}]})");
    const auto& matches = schedule->days.at(0)->courts.at(0)->matches;
    ASSERT_EQ(matches.size(), 1u) << "m1 left with the replaced match table";
    ASSERT_EQ(matches[0]->players.size(), 2u);
    EXPECT_EQ(*matches[0]->players[0]->forename, "?") << "a missing forename reads ?";
    EXPECT_EQ(*matches[0]->players[0]->surname, "Marquardt");
    EXPECT_EQ(model.schedule(), schedule);
}

TEST(ScheduleModel, RecordsOutliveTheRepliesThatReplaceTheirTables) {
    Device device;
    auto& model = ScheduleModel::instance();
    auto first = model.parse(FULL);
    const auto match = first->days.at(0)->courts.at(0)->matches.at(0);
    const auto player = match->players.at(0);
    const auto sequence = first->days[0]->sequence;
    const std::weak_ptr<app::Match> firstMatch = match;
    auto schedule = model.parse(R"({
        "sequence_map": {"d1": 5},
        "player_map": {"p1": {"surname": "Early"}, "p1": {"surname": "Late"}},
        "match_map": {"m1": {"players": ["p1"]}}, "court_map": {"c1": "Court"},
        "days": [{"sequence": "d1", "courts": [{"id": "c1", "matches": ["m1"]}]}]})");
    EXPECT_EQ(*player->surname, "Halvorsen") << "a record taken earlier stays whole";
    EXPECT_EQ(match->ptB, "AD");
    EXPECT_EQ(sequence->date, app::DateTime::fromUnixSeconds(1373882400));
    const auto& now = *schedule->days.at(0)->courts.at(0)->matches.at(0);
    ASSERT_EQ(now.players.size(), 1u);
    EXPECT_EQ(*now.players[0]->surname, "Late") << "a key sent twice takes its last record";
    first.reset();
    EXPECT_FALSE(firstMatch.expired()) << "held through the copy taken above";
}

TEST(ScheduleModel, AMapPresentButNotAnObjectEmptiesItsTable) {
    Device device;
    auto& model = ScheduleModel::instance();
    model.parse(FULL);
    auto schedule = model.parse(R"({"court_map": null,
        "days": [{"sequence": "d1", "courts": [{"id": "c1", "matches": ["m1"]}]}]})");
    ASSERT_EQ(schedule->days.size(), 1u);
    EXPECT_TRUE(schedule->days[0]->courts.empty());
}

struct MissingTableCase {
    const char* name;
    const char* reply;
};

// Names the case in test lists and failures, instead of a dump of its bytes.
void PrintTo(const MissingTableCase& c, std::ostream* os) {
    *os << c.name;
}

class ScheduleNeedsATable : public ::testing::TestWithParam<MissingTableCase> {};

TEST_P(ScheduleNeedsATable, FailsAsAWholeAndChangesNothing) {
    Device device;
    auto& model = ScheduleModel::instance();
    EXPECT_THROW(model.parse(GetParam().reply), std::runtime_error);
    EXPECT_FALSE(model.schedule());
    // Nothing of the rejected reply was kept: a later reply still finds no tables.
    EXPECT_THROW(model.parse(GetParam().reply), std::runtime_error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScheduleNeedsATable,
    ::testing::Values(MissingTableCase{"sequence", R"({"days": [{"sequence": "d1"}]})"},
                      MissingTableCase{
                          "players",
                          R"({"sequence_map": {}, "match_map": {"m": {"players": ["p"]}}})"},
                      MissingTableCase{"court", R"({"sequence_map": {"d": 1}, "match_map": {},
                                      "days": [{"sequence": "d", "courts": [{"id": "c"}]}]})"},
                      MissingTableCase{"matches",
                                       R"({"sequence_map": {"d": 1}, "court_map": {"c": "C"},
                             "days": [{"sequence": "d", "courts": [{"id": "c",
                                       "matches": ["m"]}]}]})"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ScheduleModel, WithoutDaysCompletesEmptyAndAFailureFallsBackToTheSameMode) {
    Device device;
    device.seedCache("schedule_scores", FULL);
    device.world.http().route("getschedule",
                              sim::HttpReply::text(R"({"days": [{"sequence": "x"}]})"));
    auto& model = ScheduleModel::instance();
    Outcomes outcomes(model);
    model.load(std::string(ScheduleModel::SCORES));
    device.world.advance(10);
    ASSERT_EQ(outcomes.results.size(), 1u);
    EXPECT_EQ(outcomes.last<app::SchedulePtr>()->days.size(), 2u) << "the cached scores";

    device.world.http().route("getschedule", sim::HttpReply::text(R"({"player_map": {}})"));
    model.load(std::string(ScheduleModel::SCHEDULE));
    device.world.advance(10);
    ASSERT_EQ(outcomes.results.size(), 2u);
    EXPECT_TRUE(outcomes.last<app::SchedulePtr>()->days.empty());
    EXPECT_TRUE(model.schedule()->days.empty());
}

TEST(ScheduleModel, FindsTheCourtsOfADay) {
    Device device;
    auto schedule = ScheduleModel::instance().parse(FULL);
    auto courts = schedule->getCourtsOfDay("d1");
    ASSERT_TRUE(courts);
    EXPECT_EQ(courts->size(), 2u);
    EXPECT_FALSE(schedule->getCourtsOfDay("d9"));
}

TEST(ScheduleModel, NumbersReferToKeysWithTheSameDigits) {
    Device device;
    auto schedule = ScheduleModel::instance().parse(R"({
        "sequence_map": {"1": 0}, "court_map": {"2": "C"}, "player_map": {"4": {}},
        "match_map": {"3": {"players": [4]}},
        "days": [{"sequence": 1, "courts": [{"id": 2, "matches": [3]}]}]})");
    ASSERT_EQ(schedule->days.size(), 1u);
    ASSERT_EQ(schedule->days[0]->courts.at(0)->matches.size(), 1u);
    EXPECT_EQ(schedule->days[0]->courts[0]->matches[0]->players.size(), 1u);
}

}  // namespace
