/*
 * Each test builds its own simulated session, opens the live scores and advances the simulated
 * clock. The reload tests read the count of getschedule requests before and after a stretch of
 * time and judge the difference, since the count runs from the session's start. The others compare
 * what the screen shows before and after a reload, a lost connection or a favourite. Settings,
 * switches, favourites and the active screen are reached through the app's single instances, so a
 * session must exist before any of them is touched.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Globals.h"
#include "SimSession.h"
#include "StageObjects.h"
#include "controls/Spinner.h"
#include "kit/GroupedList.h"
#include "kit/List.h"
#include "kit/TextBlockTextRenderer.h"
#include "managers/FanSwitches.h"
#include "managers/Favourites.h"
#include "navigation/ScreenNavigator.h"
#include "views/renderers/schedule/ScheduleDayRenderer.h"
#include "views/screens/ScheduleScreen.h"

namespace {

using velantis_sim::SimSession;

// In milliseconds: room for exactly two turns of a five-minute reload (2 x 300000).
constexpr std::int64_t TEN_MINUTES = 600000;

// The live scores on a simulated phone (or tablet) with the demo backend: the generated
// tournament has matches under way at the clock's start; the content folders of these tests
// hold days without one, and a favourite's match that goes live.
class LiveScoresTest : public ::testing::Test {
protected:
    // Without a content name no folder is added, and the session runs on the generated tournament
    // alone.
    static SimSession::Options options(const std::string& content = {},
                                       const std::string& device = "iphone") {
        SimSession::Options options;
        options.device = device;
        if (!content.empty()) {
            options.contentDirs.push_back(std::string(VELANTIS_SCENARIO_CONTENT_DIR) + "/" +
                                          content);
        }
        return options;
    }
    static std::size_t scheduleRequests(SimSession& session) {
        return session.world().http().requestsTo("getschedule").size();
    }
    // The closing 10 ms only start the screen; tests that look at loaded scores advance further
    // themselves.
    static void openScores(SimSession& session) {
        session.advance(3000);
        ASSERT_TRUE(session.tapText("Live scores"));
        session.advance(10);
    }
    // Null while another kind of screen is active, so tests assert the result before using it.
    static app::ScheduleScreen* screen() {
        return dynamic_cast<app::ScheduleScreen*>(app::ScreenNavigator::instance().activeScreen());
    }
    // Call it after the session is built and before the scores open, so the first rows and the
    // first reload choice already know the favourite.
    static void follow(const std::string& apiName) {
        app::Player player;
        player.apiName = apiName;
        app::Favourites::instance().add(player);
    }
};

TEST_F(LiveScoresTest, WithAMatchUnderWayTheScoresReloadTwiceAMinute) {
    SimSession session(options());
    openScores(session);
    const auto before = scheduleRequests(session);
    session.advance(TEN_MINUTES);
    const auto sent = scheduleRequests(session) - before;
    // Two reloads a minute make 20 in ten minutes; the tolerance accepts 20 to 22, as one more or
    // less may fall at the edges of the stretch.
    EXPECT_NEAR(static_cast<double>(sent), 21.0, 1.0) << sent << " getschedule requests";
    std::cout << "[ figures ] live match, scores open, 10 min: " << sent << " getschedule\n";
}

TEST_F(LiveScoresTest, WithoutAMatchUnderWayTheyReloadEveryFiveMinutes) {
    SimSession session(options("no-live-match"));
    openScores(session);
    const auto before = scheduleRequests(session);
    session.advance(TEN_MINUTES);
    const auto sent = scheduleRequests(session) - before;
    EXPECT_EQ(sent, 2u);
    std::cout << "[ figures ] no live match, scores open, 10 min: " << sent << " getschedule\n";
}

TEST_F(LiveScoresTest, TheLiveRateIsASettingAndZeroTurnsItOff) {
    SimSession session(options());
    // Set before the scores open. The match is still under way, so the two requests expected
    // below, instead of about twenty, can only come from the zero.
    app::Globals::instance().applySettings(R"({"LIVE_REFRESH_MS": 0})");
    openScores(session);
    const auto before = scheduleRequests(session);
    session.advance(TEN_MINUTES);
    EXPECT_EQ(scheduleRequests(session) - before, 2u);
}

TEST_F(LiveScoresTest, WithoutTheFansFasterRefreshLiveScoresReloadEveryFiveMinutes) {
    SimSession session(options());
    openScores(session);
    session.advance(3000);
    ASSERT_NE(screen(), nullptr);
    // Proves the live rate was in force; otherwise the slower interval after the switch would show
    // nothing.
    ASSERT_EQ(screen()->refreshIntervalMs(), app::Globals::LIVE_REFRESH_MS());
    auto& switches = app::FanSwitches::instance();
    switches.set(app::FanSwitches::Switch::FastLiveRefresh, false);
    EXPECT_EQ(screen()->refreshIntervalMs(), app::ScheduleScreen::AUTO_REFRESH_INTERVAL);
    auto before = scheduleRequests(session);
    // Each turn waits for its reply before the next five minutes start.
    session.advance(TEN_MINUTES + 5000);
    EXPECT_EQ(scheduleRequests(session) - before, 2u) << "the running timer took the new rate";

    // The wait that follows is just one live interval plus 500 ms, so a request is seen only if
    // the five-minute wait already running is cut short.
    switches.set(app::FanSwitches::Switch::FastLiveRefresh, true);
    before = scheduleRequests(session);
    session.advance(app::Globals::LIVE_REFRESH_MS() + 500);
    EXPECT_EQ(scheduleRequests(session) - before, 1u) << "back at the live rate at once";
}

TEST_F(LiveScoresTest, InTheBackgroundNothingLoadsUnlessAFavouritePlaysToday) {
    // Each turn's session ends before the next is built, so the favourite is set only in the
    // second.
    for (const bool favourite : {false, true}) {
        SimSession session(options("favourite-match"));
        if (favourite) {
            follow("anna-lindqvist");
        }
        openScores(session);
        session.advance(3000);
        session.deactivate();
        // Counted after the app went to the background, which leaves out the loads made while
        // opening the scores.
        const auto before = scheduleRequests(session);
        session.advance(TEN_MINUTES);
        const auto sent = scheduleRequests(session) - before;
        EXPECT_EQ(sent, favourite ? 2u : 0u) << (favourite ? "with" : "without") << " a favourite";
        std::cout << "[ figures ] background, "
                  << (favourite ? "a favourite today" : "no favourite") << ", 10 min: " << sent
                  << " getschedule\n";
    }
}

TEST_F(LiveScoresTest, AReloadKeepsThePageWhereTheReaderIsAndShowsNoSpinner) {
    SimSession session(options());
    openScores(session);
    session.advance(3000);
    auto* scores = screen();
    ASSERT_NE(scores, nullptr);
    // The page's address is kept to show later that the reload updated this very renderer instead
    // of building another.
    auto* page = dynamic_cast<app::ScheduleDayRenderer*>(
        scores->dayList()->itemToItemRenderer(scores->day()));
    ASSERT_NE(page, nullptr);
    session.drag(180, 500, 180, 250, 600);
    // Lets the list come to rest, so that any later change of position comes from the reload.
    session.advance(2000);
    const double position = page->list()->verticalScrollPosition();
    // At the top, a list reset to zero by the reload would look the same as one that kept its
    // place.
    ASSERT_GT(position, 100) << "scrolled down to the courts further on";
    const auto before = scheduleRequests(session);
    bool spinnerSeen = false;
    // One-second steps stop soon after the request leaves, so the frames checked next are those
    // around the reload; 40 steps are enough for a rate of twice a minute.
    for (int i = 0; i < 40 && scheduleRequests(session) == before; ++i) {
        session.advance(1000);
    }
    ASSERT_EQ(scheduleRequests(session), before + 1) << "the live rate reloaded";
    // Ten steps of 17 ms, about a frame each, look for a spinner that shows only briefly.
    for (int i = 0; i < 10; ++i) {
        spinnerSeen = spinnerSeen || scores->spinner()->visible();
        session.advance(17);
    }
    EXPECT_FALSE(spinnerSeen);
    EXPECT_EQ(scores->dayList()->itemToItemRenderer(scores->day()), page) << "the same page";
    EXPECT_DOUBLE_EQ(page->list()->verticalScrollPosition(), position);
}

TEST_F(LiveScoresTest, TheFreshnessLineSaysWhenTheScoresCameAndWhenTheyAreAnOldCopy) {
    SimSession session(options("no-live-match"));
    openScores(session);
    session.advance(3000);
    auto* scores = screen();
    ASSERT_NE(scores, nullptr);
    // The device's short time ("12:00 PM" in English, its blank as the locale has it).
    EXPECT_THAT(scores->freshnessText()->text(), ::testing::StartsWith("Updated 12:00"));
    EXPECT_TRUE(session.hasVisibleText("Updated 12:00"));
    const double listTop = scores->dayList()->y();

    session.setOffline(true);
    // One second past the five-minute interval, so the reload falls due while offline. The line
    // must keep 12:00, the time of the last scores received, not that of the failed try.
    session.advance(300000 + 1000);
    EXPECT_THAT(scores->freshnessText()->text(), ::testing::StartsWith("Offline – as of 12:00"));
    EXPECT_DOUBLE_EQ(scores->dayList()->y(), listTop) << "the line keeps its room";

    session.setOffline(false);
    // Opening took about 6 s and the two waits 301 s each, some 608 s in all, so this reload lands
    // at 12:10.
    session.advance(300000 + 1000);
    EXPECT_THAT(scores->freshnessText()->text(), ::testing::StartsWith("Updated 12:10"));
}

TEST_F(LiveScoresTest, FavouritesAreMarkedInTheirRowsAndOthersStayWhereTheyWere) {
    std::vector<velantis_sim::VisibleText> before;
    {
        SimSession plain(options("favourite-match"));
        openScores(plain);
        plain.advance(3000);
        before = plain.visibleTexts();
        // Shows that the mark found in the second session comes from the favourite and not from
        // the content.
        EXPECT_FALSE(plain.hasVisibleImage("favourite-mark"));
    }
    // One session at a time: the app's single instances belong to the newest.
    SimSession followed(options("favourite-match"));
    follow("anna-lindqvist");
    openScores(followed);
    followed.advance(3000);
    EXPECT_TRUE(followed.hasVisibleImage("favourite-mark"));
    const auto after = followed.visibleTexts();
    // Texts are paired by index below, so the counts must agree first; the mark is an image and
    // adds no text.
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(before[i].text, after[i].text);
        // Equal boxes mean the mark uses room the row already had, without pushing or narrowing a
        // name.
        EXPECT_EQ(before[i].rect, after[i].rect) << before[i].text << " moved";
    }
}

}  // namespace
