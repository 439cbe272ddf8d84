/*
 * Checks that followed players and announced matches outlast a restart of the app, and that a
 * damaged or oversized file costs its content but not the feature. Each test drives the managers
 * against a simulated device, whose storage is what lasts when restart() drops the instances. A
 * reference taken before restart() is therefore not used after it; the tests fetch the instance
 * again. The damaged files run through one parameterised test, fed by a table of contents and
 * expected outcomes.
 */
#include <gtest/gtest.h>

#include <string>

#include "Testing.h"
#include "managers/Favourites.h"
#include "managers/MatchAlertLedger.h"
#include "managers/Storage.h"
#include "platform/sim/World.h"

namespace {

using app::Favourites;

// The surname can vary while the key stays the same, which is how a rename is played.
app::Player player(const std::string& apiName, const std::string& surname = "Surname") {
    app::Player p;
    p.apiName = apiName;
    p.forename = "Forename";
    p.surname = surname;
    p.country = "GER";
    return p;
}

class FavouritesTest : public ::testing::Test {
protected:
    FavouritesTest() { world.application().setDebugBuild(true); }
    // The app starting again: what it knows comes from the device's files only.
    void restart() { app::resetInstancesForTesting(&world.platform()); }
    // Writes the raw text under the manager's own key, so a test can store what Favourites would
    // not write itself.
    void writeFile(const std::string& data) { app::Storage::add(Favourites::STORAGE_KEY, data); }

    sim::World world;
};

TEST_F(FavouritesTest, AFavouriteSurvivesARestartAndARenameByHerApiName) {
    auto& favourites = Favourites::instance();
    EXPECT_TRUE(favourites.toggle(player("daria-kovalenko", "Kovalenko")));
    restart();
    EXPECT_TRUE(Favourites::instance().contains(player("daria-kovalenko", "Kovalenko-Weiss")));
    EXPECT_EQ(Favourites::instance().entries().at(0).surname, "Kovalenko");
    // toggle() returns whether she is followed afterwards: true when it added her, false here
    // because it removed her. The second restart shows that the removal was stored too.
    EXPECT_FALSE(Favourites::instance().toggle(player("daria-kovalenko")));
    restart();
    EXPECT_TRUE(Favourites::instance().entries().empty());
}

TEST_F(FavouritesTest, APlayerOfTheScheduleIsFollowedByHerKeyThere) {
    app::Player fromSchedule;
    // Only id is set and apiName stays empty, yet the lookup must match the entry that was added
    // by apiName.
    fromSchedule.id = "daria-kovalenko";
    Favourites::instance().add(player("daria-kovalenko"));
    EXPECT_TRUE(Favourites::instance().contains(fromSchedule));
    EXPECT_FALSE(Favourites::instance().add(app::Player{})) << "no key, nothing to follow by";
}

TEST_F(FavouritesTest, AtMostAHundredAreKept) {
    auto& favourites = Favourites::instance();
    for (int i = 0; i < 120; ++i) {
        favourites.add(player("p" + std::to_string(i)));
    }
    EXPECT_EQ(favourites.entries().size(), Favourites::MAX_FAVOURITES);
    EXPECT_TRUE(favourites.isFull());
    // p0 to p99 fill the list, so p100 is the first one refused; a full list keeps its old entries
    // rather than pushing them out.
    EXPECT_FALSE(favourites.contains("p100"));
}

struct DamagedCase {
    const char* name;
    std::string content;
    // Entries expected in the list after loading, at most 100.
    std::size_t kept;
    bool logged;
};

class FavouritesFile : public FavouritesTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(FavouritesFile, LoadsBoundedAndNeverFails) {
    // Written before the test first uses Favourites, so that loading meets this content.
    writeFile(GetParam().content);
    EXPECT_EQ(Favourites::instance().entries().size(), GetParam().kept);
    EXPECT_EQ(world.application().logContains("Favourites file"), GetParam().logged);
    // Still usable: a new favourite replaces the damaged file.
    EXPECT_TRUE(Favourites::instance().add(player("new-one")) || GetParam().kept == 100);
}

std::string manyEntries(int count) {
    std::string text = "{\"players\":[";
    for (int i = 0; i < count; ++i) {
        text += (i ? ",{\"id\":\"p" : "{\"id\":\"p") + std::to_string(i) + "\"}";
    }
    return text + "]}";
}

std::string garbage() {
    std::string bytes;
    // 151 is odd, so 256 steps in a row give every byte value once, starting 7, 158, 53; 4096
    // steps repeat that 16 times. The data is the same on every run.
    for (int i = 0; i < 4096; ++i) {
        bytes.push_back(static_cast<char>((i * 151 + 7) % 256));
    }
    return bytes;
}

// Exactly 100 entries load without a log line, while 10000 are cut to 100 and logged. Broken JSON
// keeps nothing, not even the whole entry before the cut. In OddEntries the empty id, the number,
// the bare text and the repeated "a" are skipped one by one without a log line, which leaves 1.
INSTANTIATE_TEST_SUITE_P(
    Damaged, FavouritesFile,
    ::testing::Values(DamagedCase{"TenThousandEntries", manyEntries(10000), 100, true},
                      DamagedCase{"AHundredEntries", manyEntries(100), 100, false},
                      DamagedCase{"BinaryGarbage", garbage(), 0, true},
                      DamagedCase{"CutShort", "{\"players\":[{\"id\":\"a\"},", 0, true},
                      DamagedCase{"NotAList", "{\"players\":{\"id\":\"a\"}}", 0, true},
                      DamagedCase{"OddEntries",
                                  R"({"players":[{"id":""},{"id":7},"x",{"id":"a"},{"id":"a"}]})",
                                  1, false}),
    [](const ::testing::TestParamInfo<DamagedCase>& c) { return std::string(c.param.name); });

TEST_F(FavouritesTest, TheAnnouncedMatchesSurviveARestartAndADamagedFileStartsAfresh) {
    using Change = app::MatchAlertLedger::Change;
    auto& ledger = app::MatchAlertLedger::instance();
    EXPECT_EQ(ledger.observe("m1", {"a", "b"}, 0), Change::None);
    // Going from 0 to 1 reports Live once; the same observation after the restart gives None, so
    // no match is announced twice.
    EXPECT_EQ(ledger.observe("m1", {"a", "b"}, 1), Change::Live);
    // Without save() the restart would lose the announcement, as only files outlast it.
    ledger.save();
    restart();
    EXPECT_TRUE(app::MatchAlertLedger::instance().wasAnnounced("m1", Change::Live));
    EXPECT_EQ(app::MatchAlertLedger::instance().observe("m1", {"a", "b"}, 1), Change::None);

    app::Storage::add(app::MatchAlertLedger::STORAGE_KEY, "\x01\x02 not json");
    restart();
    EXPECT_EQ(app::MatchAlertLedger::instance().size(), 0u);
    EXPECT_TRUE(world.application().logContains("Announced matches file is damaged"));
}

}  // namespace
