/*
 * Builds the phrases a screen reader speaks for matches, pictures and countries, with the fixed
 * words taken from Locale. A match row grows from the inside out: surname and country make a
 * player, players make a team, and the teams and scores become parts of the row. Its
 * comma-separated parts go through join, which drops empty ones, so a missing court or score
 * leaves no stray comma.
 */
#include "tools/AccessibleNames.h"

#include "managers/Locale.h"
#include "models/vo/Match.h"

namespace app {

namespace {

// Names the players from `first` up to but not including `last`. The range may reach past the
// list, and null players are skipped. With a single player, team B asks for 1 to 1 and comes out
// empty.
std::string team(const Match& match, std::size_t first, std::size_t last) {
    std::vector<std::string> players;
    for (std::size_t i = first; i < last && i < match.players.size(); ++i) {
        const Player* player = match.players[i].get();
        if (!player) {
            continue;
        }
        players.push_back(
            AccessibleNames::join({player->surname.value_or(""),
                                   AccessibleNames::country(player->country.value_or(""))}));
    }
    std::string out;
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (i > 0) {
            out += ", " + Locale::getString("accessibility_match_and") + " ";
        }
        out += players[i];
    }
    return out;
}

// Empty for any status but live or completed, which makes matchRow leave the part out. Sets 6:4
// and 2:1 of a live match count as 1:0, because the last set is still open; in a completed match
// they count as 2:0. A set with equal points counts for neither side.
std::string scores(const Match& match) {
    const bool live = match.status == Match::STATUS_LIVE;
    const bool completed = match.status == Match::STATUS_COMPLETED;
    if (!live && !completed) {
        return {};
    }
    int wonA = 0;
    int wonB = 0;
    std::string games;
    for (std::size_t i = 0; i < match.sets.size(); ++i) {
        const MatchSet& set = match.sets[i];
        // The set being played counts for nobody yet.
        const bool beingPlayed = live && i + 1 == match.sets.size();
        wonA += !beingPlayed && set.pointsA > set.pointsB ? 1 : 0;
        wonB += !beingPlayed && set.pointsB > set.pointsA ? 1 : 0;
        games += (games.empty() ? "" : " ") + std::to_string(set.pointsA) + ":" +
                 std::to_string(set.pointsB);
    }
    const std::string status =
        Locale::getString(live ? "accessibility_match_live" : "accessibility_match_completed");
    // Without sets the status stands alone, so no "0:0" is read out.
    if (match.sets.empty()) {
        return status;
    }
    return AccessibleNames::join({status,
                                  Locale::getString("accessibility_match_sets") + " " +
                                      std::to_string(wonA) + ":" + std::to_string(wonB),
                                  games});
}

}  // namespace

std::string AccessibleNames::matchRow(const std::string& court, const std::string& time,
                                      const Match& match, bool withScores) {
    // Team A is the first half of the players: one of two, two of four.
    const std::size_t half = match.players.size() > 2 ? 2 : 1;
    // Three players split into two and one. An empty list gives two empty teams, and then the word
    // for "against" is left out too.
    const std::string teamA = team(match, 0, half);
    const std::string teamB = team(match, half, match.players.size());
    std::string teams = teamA;
    if (!teamB.empty()) {
        teams += (teams.empty() ? "" : ", ") + Locale::getString("accessibility_match_against") +
                 " " + teamB;
    }
    return join({court, time, teams, withScores ? scores(match) : std::string{}});
}

std::string AccessibleNames::galleryPicture(int index, int count, const std::string& caption) {
    std::string out = Locale::getString("accessibility_picture") + " " + std::to_string(index + 1) +
                      " " + Locale::getString("accessibility_of") + " " + std::to_string(count);
    if (!caption.empty()) {
        out += ": " + caption;
    }
    return out;
}

std::string AccessibleNames::country(const std::string& code) {
    // An empty code stays empty without a lookup, so join drops it from the player's name.
    if (code.empty()) {
        return {};
    }
    // Only a to z are raised, so "ukr" looks up "country_UKR", while the fallback is the code as
    // it was passed in.
    std::string key = "country_";
    for (char c : code) {
        key += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return Locale::getString(key, code);
}

std::string AccessibleNames::join(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& part : parts) {
        if (part.empty()) {
            continue;
        }
        // The comma depends on what has been written, not on the position, so an empty first part
        // leaves no leading comma.
        out += (out.empty() ? "" : ", ") + part;
    }
    return out;
}

}  // namespace app
