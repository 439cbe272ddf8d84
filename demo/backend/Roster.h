#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace demo {

// What is unusual about a player's profile, so that editors and testers can see how the app
// copes with thin or awkward data.
enum class Quirk {
    NONE,
    NO_PERSONAL,       // the profile lacks its personal group
    NEWCOMER,          // unranked: every count 0, a best rank of 0 with a date
    LONG_INSIGHTS,     // a free text of several paragraphs
    MISSING_PORTRAIT,  // the picture's address leads nowhere
    FAILING_PROFILE,   // the profile request fails
    SLOW_PROFILE,      // the profile comes only after a while
};

// The invented field of the demo tournament. Everything below the names is derived from the
// player's place in the list, so a profile never changes between runs.
struct RosterPlayer {
    std::string apiName;   // "anna-lindqvist"
    std::string forename;  // "Anna"
    std::string surname;   // "Lindqvist"
    std::string country;   // "SWE"
    std::string countryDe;
    std::string countryEn;
    std::string birthplace;
    int rank = 0;  // singles ranking; the list is in this order
    Quirk quirk = Quirk::NONE;
};

class Roster {
public:
    static constexpr std::int64_t SLOW_PROFILE_MS = 4000;

    // The main draw; the schedule and the news are made from it.
    static const std::vector<RosterPlayer>& players();
    // German wildcards and qualifiers, listed after the main draw (and among the home players),
    // each with one quirk.
    static const std::vector<RosterPlayer>& wildcards();
    // The player of that API name (main draw or wildcard), or null.
    static const RosterPlayer* find(const std::string& apiName);
    // The file name of the player's portrait below the uploads folder.
    static std::string portraitFile(const RosterPlayer& player);
    // The name as the player list writes it: forenames as they are, the surname in capitals.
    static std::string listName(const RosterPlayer& player);
};

inline const std::string& tr(const std::string& lang, const std::string& de,
                             const std::string& en) {
    return lang == "de" ? de : en;
}

}  // namespace demo
