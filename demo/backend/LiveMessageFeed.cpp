/*
 * Builds the ticker reply as a JSON object with one list, assembled afresh from the schedule and
 * the clock value on each call. Live matches come first as text lines, then one notice, then in
 * some minutes an app link. Seconds drive the match state, while whole minutes pick the notice and
 * the link, so scores can move while the notice stays. Nothing is remembered between calls.
 */
#include "LiveMessageFeed.h"

#include <nlohmann/json.hpp>

#include "Roster.h"

namespace demo {

namespace {

const char* const NOTICES_DE[] = {"Die Tore öffnen heute um 10:00 Uhr",
                                  "Autogrammstunde um 15:00 Uhr im Fanbereich",
                                  "<b>Neu:</b> Tickets für das Finale an der Tageskasse",
                                  "Shuttlebus ab Hauptbahnhof alle 15 Minuten",
                                  "Gewinnspiel: Plakat scannen und Tennisball gewinnen"};
const char* const NOTICES_EN[] = {"Gates open today at 10 am",
                                  "Autograph session at 3 pm in the fan zone",
                                  "<b>New:</b> final tickets at the box office",
                                  "Shuttle bus from the main station every 15 minutes",
                                  "Competition: scan a poster and win a tennis ball"};
// Both notice arrays must keep exactly this many entries, because one index serves either
// language.
constexpr std::int64_t NOTICE_COUNT = 5;

std::string teamName(const MatchPlan& match, bool teamA) {
    // The first half of the players is team A, the second half team B. With four players perTeam
    // is 2, so team B reads entries 2 and 3 and joins them with a slash.
    const std::size_t perTeam = match.players.size() / 2;
    std::string name;
    for (std::size_t i = 0; i < perTeam; ++i) {
        name += (i ? "/" : "") + ScheduleFeed::surnameOf(match.players[(teamA ? 0 : perTeam) + i]);
    }
    return name;
}

std::string scoreLine(const MatchPlan& match, const MatchState& state, const std::string& lang) {
    std::string line = ScheduleFeed::courtName(match.court, lang) + ": " + teamName(match, true) +
                       " - " + teamName(match, false);
    for (const auto& set : state.sets) {
        line += " " + std::to_string(set.a) + ":" + std::to_string(set.b);
    }
    if (state.status == MatchState::LIVE) {
        line += " (" + state.ptA + ":" + state.ptB + ")";
    }
    return line;
}

}  // namespace

std::string LiveMessageFeed::reply(const std::string& lang, std::int64_t nowMs) const {
    const std::int64_t nowSec = nowMs / 1000;
    const std::int64_t minute = nowMs / CHANGE_EVERY_MS;
    nlohmann::json messages = nlohmann::json::array();
    for (const auto& match : mSchedule.matches()) {
        const MatchState state = ScheduleFeed::stateAt(match, nowSec);
        // Caps the scores at two, taken in schedule order; with no live match the notice still
        // keeps the list from being empty.
        if (state.status == MatchState::LIVE && messages.size() < 2) {
            messages.push_back(scoreLine(match, state, lang));
        }
    }
    const auto notice = static_cast<std::size_t>(minute % NOTICE_COUNT);
    messages.push_back(lang == "de" ? NOTICES_DE[notice] : NOTICES_EN[notice]);
    // The scores link wins when both divide: minute 15 links to the scores only, minute 20 to the
    // news.
    if (minute % 3 == 0) {
        messages.push_back("app://" + std::to_string(SCORES_ITEM));
    } else if (minute % 5 == 0) {
        messages.push_back("app://" + std::to_string(NEWS_ITEM));
    }
    return nlohmann::json{{"live_messages", messages}}.dump();
}

}  // namespace demo
