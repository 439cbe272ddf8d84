#pragma once

#include <string>
#include <vector>

namespace demo {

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
};

class Roster {
public:
    static const std::vector<RosterPlayer>& players();
    // The player of that API name, or null.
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
