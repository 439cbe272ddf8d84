// Hours of virtual time on the live scores and on the music screen: the app asks for what its
// timers say and no more (a schedule every five minutes outside the live refresh, at the live
// rate within it; a newsticker every 15 s; one song info per audio file), and the memory it keeps
// stays flat. The simulator's own records (requests, audio files opened, toasts and closed dialogs,
// log lines) are counted and dropped every hour, so that what grows is the app's.

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstddef>
#include <cstdlib>

#include <functional>
#include <sstream>

#include "SimSession.h"
#include "navigation/ScreenNavigator.h"
#include "views/screens/ScheduleScreen.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator: bytes allocated and not yet freed (its header does not come with
// every compiler).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

using velantis_sim::SimSession;

constexpr std::int64_t HOUR_MS = 3600 * 1000;
// The test run's soak; VELANTIS_SOAK_HOURS asks for a longer one (72 for three days). The
// music's is shorter: every audio file is drawn anew by the demo backend.
constexpr int SOAK_HOURS = 6;
constexpr int MUSIC_SOAK_HOURS = 3;

int soakHours(int standard) {
    const char* asked = std::getenv("VELANTIS_SOAK_HOURS");
    const int hours = asked ? std::atoi(asked) : 0;
    return hours > 1 ? hours : standard;
}
// Growth of the app's heap from the end of the first hour to the end of the last one.
constexpr std::size_t FLAT_BYTES = 256 * 1024;

std::size_t heapBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

struct Hour {
    std::size_t schedules = 0;
    std::size_t newstickers = 0;
    std::size_t infos = 0;
    std::size_t audioFiles = 0;
    std::size_t heap = 0;
};

// Counts the hour's requests, then drops the simulator's record of them.
Hour countAndForget(SimSession& session, std::size_t openedBefore) {
    Hour hour;
    auto& http = session.world().http();
    hour.schedules = http.requestsTo("getschedule").size();
    hour.newstickers = http.requestsTo("getlivemessages").size();
    hour.infos = http.requestsTo("info.php").size();
    hour.audioFiles = session.world().audio().openedCount() - openedBefore;
    http.forgetRequests();
    session.world().audio().forgetOpened();
    session.world().dialogs().forgetClosed();
    session.world().application().clearLog();
    hour.heap = heapBytes();
    return hour;
}

std::string figures(const std::vector<Hour>& hours) {
    std::ostringstream out;
    for (std::size_t h = 0; h < hours.size(); ++h) {
        out << " h" << h + 1 << ": " << hours[h].schedules << " schedules, " << hours[h].newstickers
            << " newstickers, " << hours[h].infos << " infos for " << hours[h].audioFiles
            << " files, heap " << hours[h].heap / 1024 << " KB;";
    }
    return out.str();
}

// Soaks the session for `count` hours, a minute at a time; `minute` is told after each.
std::vector<Hour> soak(SimSession& session, int count,
                       const std::function<void(std::size_t hour)>& minute = {}) {
    constexpr std::int64_t MINUTE_MS = 60 * 1000;
    std::vector<Hour> hours;
    session.world().http().forgetRequests();
    for (int h = 0; h < count; ++h) {
        const std::size_t opened = session.world().audio().openedCount();
        for (std::int64_t at = 0; at < HOUR_MS; at += MINUTE_MS) {
            session.advance(MINUTE_MS);
            if (minute) {
                minute(static_cast<std::size_t>(h));
            }
        }
        hours.push_back(countAndForget(session, opened));
    }
    return hours;
}

void expectFlat(const std::vector<Hour>& hours) {
    ASSERT_GE(hours.size(), 2u);
    const std::size_t first = hours.front().heap;
    const std::size_t last = hours.back().heap;
    EXPECT_LE(last, first + FLAT_BYTES) << "the app's heap grows:" << figures(hours);
}

TEST(Soak, LiveScoresAskForASchedulePerRefreshIntervalAndANewstickerEvery15Seconds) {
    SimSession session({});
    session.advance(3000);
    ASSERT_TRUE(session.tapText("Live scores"));
    session.advance(3000);
    ASSERT_EQ(session.activeScreenID().rfind("scheduleScreen", 0), 0u) << session.activeScreenID();
    // The reloads each minute asks for: a minute over the screen's interval at that time (the
    // live rate while a match of the day is under way, five minutes otherwise).
    std::vector<double> expected;
    const auto hours = soak(session, soakHours(SOAK_HOURS), [&](std::size_t hour) {
        auto* screen =
            dynamic_cast<app::ScheduleScreen*>(app::ScreenNavigator::instance().activeScreen());
        expected.resize(hour + 1);
        expected[hour] += screen ? 60000.0 / static_cast<double>(screen->refreshIntervalMs()) : 0;
    });
    for (std::size_t h = 0; h < hours.size(); ++h) {
        const auto& hour = hours[h];
        EXPECT_NEAR(static_cast<double>(hour.schedules), expected[h], 2) << figures(hours);
        // A poll 15 s after each reply, which comes a moment after its request.
        EXPECT_NEAR(static_cast<double>(hour.newstickers), 3600.0 / 15, 2) << figures(hours);
    }
    expectFlat(hours);
    std::cout << "live scores:" << figures(hours) << "\n";
}

TEST(Soak, MusicAsksForOneSongInfoPerFile) {
    SimSession session({});
    session.advance(3000);
    session.drag(180, 600, 180, 300, 1000);
    session.advance(1500);
    ASSERT_TRUE(session.tapText("Tournament radio"));
    session.advance(3000);
    ASSERT_EQ(session.activeScreenID().rfind("musicplayerScreen", 0), 0u)
        << session.activeScreenID();
    const auto hours = soak(session, soakHours(MUSIC_SOAK_HOURS));
    for (const auto& hour : hours) {
        EXPECT_GT(hour.audioFiles, 0u) << figures(hours);
        EXPECT_EQ(hour.infos, hour.audioFiles) << figures(hours);
    }
    expectFlat(hours);
    std::cout << "music:" << figures(hours) << "\n";
}

}  // namespace
