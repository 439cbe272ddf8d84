/*
 * Holds the fixed cast of players that the feeds draw on. The main draw and the wildcards are two
 * separate lists, each built on first use and then kept for the rest of the program, so references
 * and pointers to their entries stay valid. find() searches both, while portraitFile() and
 * listName() derive strings from a single entry.
 */
#include "Roster.h"

#include <cctype>

namespace demo {

const std::vector<RosterPlayer>& Roster::players() {
    static const std::vector<RosterPlayer> list = [] {
        // The values follow the order of the fields in RosterPlayer, so a new field must not be
        // put in between. Rank and quirk are left out and take their defaults, 0 and NONE.
        std::vector<RosterPlayer> all = {
            {"anna-lindqvist", "Anna", "Lindqvist", "SWE", "Schweden", "Sweden", "Uppsala"},
            {"marta-novakova", "Marta", "Novakova", "CZE", "Tschechien", "Czech Republic", "Brno"},
            {"elena-moreau", "Elena", "Moreau", "FRA", "Frankreich", "France", "Lyon"},
            {"sofia-brandt", "Sofia", "Brandt", "GER", "Deutschland", "Germany", "Kiel"},
            {"chiara-benedetti", "Chiara", "Benedetti", "ITA", "Italien", "Italy", "Bologna"},
            {"olivia-hartley", "Olivia", "Hartley", "GBR", "Großbritannien", "Great Britain",
             "Bristol"},
            {"emma-van-dijk", "Emma", "Van Dijk", "NED", "Niederlande", "Netherlands", "Utrecht"},
            {"yuki-tanaka", "Yuki", "Tanaka", "JPN", "Japan", "Japan", "Sendai"},
            {"julia-kessler", "Julia", "Kessler", "GER", "Deutschland", "Germany", "Freiburg"},
            {"ines-carvalho", "Ines", "Carvalho", "POR", "Portugal", "Portugal", "Porto"},
            {"mia-sorensen", "Mia", "Sorensen", "DEN", "Dänemark", "Denmark", "Aarhus"},
            {"nora-haugen", "Nora", "Haugen", "NOR", "Norwegen", "Norway", "Bergen"},
            {"daria-kovalenko", "Daria", "Kovalenko", "UKR", "Ukraine", "Ukraine", "Lviv"},
            {"alina-petrescu", "Alina", "Petrescu", "ROU", "Rumänien", "Romania", "Cluj"},
            {"mei-lin-zhou", "Mei Lin", "Zhou", "CHN", "China", "China", "Hangzhou"},
            {"laura-sanchez", "Laura", "Sanchez", "ESP", "Spanien", "Spain", "Valencia"},
            {"camila-duarte", "Camila", "Duarte", "BRA", "Brasilien", "Brazil", "Curitiba"},
            {"grace-whitfield", "Grace", "Whitfield", "USA", "USA", "United States", "Denver"},
            {"hannah-keller", "Hannah", "Keller", "SUI", "Schweiz", "Switzerland", "Basel"},
            {"zoe-martin", "Zoe", "Martin", "CAN", "Kanada", "Canada", "Halifax"},
            {"lea-hofmann", "Lea", "Hofmann", "GER", "Deutschland", "Germany", "Leipzig"},
            {"ella-richter", "Ella", "Richter", "AUT", "Österreich", "Austria", "Graz"},
            {"katarina-horvat", "Katarina", "Horvat", "CRO", "Kroatien", "Croatia", "Split"},
            {"amelie-laurent", "Amelie", "Laurent", "BEL", "Belgien", "Belgium", "Gent"},
        };
        // Ranks follow from position: 3 has remainder 3, so the step is 5, which leads to 8, again
        // with remainder 3. The ranks are thus 3, 8, 13 and so on up to 118 for the 24th player.
        // Moving an entry changes its rank and possibly its place among the seeds.
        int rank = 3;
        for (auto& player : all) {
            player.rank = rank;
            rank += 2 + (rank % 5);
        }
        return all;
    }();
    return list;
}

const std::vector<RosterPlayer>& Roster::wildcards() {
    // Rank and quirk are set by hand here. The ranked entries all lie behind the main draw's last
    // rank of 118, and 0 stands for unranked.
    static const std::vector<RosterPlayer> list = {
        {"lena-sommer", "Lena", "Sommer", "GER", "Deutschland", "Germany", "Rostock", 0,
         Quirk::NEWCOMER},
        {"marie-vogt", "Marie", "Vogt", "GER", "Deutschland", "Germany", "Kassel", 212,
         Quirk::NO_PERSONAL},
        {"katrin-albers", "Katrin", "Albers", "GER", "Deutschland", "Germany", "Bremen", 148,
         Quirk::LONG_INSIGHTS},
        {"paula-winter", "Paula", "Winter", "GER", "Deutschland", "Germany", "Erfurt", 176,
         Quirk::MISSING_PORTRAIT},
        {"johanna-reiter", "Johanna", "Reiter", "GER", "Deutschland", "Germany", "Passau", 233,
         Quirk::FAILING_PROFILE},
        {"theresa-lorenz", "Theresa", "Lorenz", "GER", "Deutschland", "Germany", "Jena", 161,
         Quirk::SLOW_PROFILE},
    };
    return list;
}

// Matches the name exactly, case included, and searches the main draw first. The pointer refers to
// the static list, so the caller must not delete it.
const RosterPlayer* Roster::find(const std::string& apiName) {
    for (const auto* list : {&players(), &wildcards()}) {
        for (const auto& player : *list) {
            if (player.apiName == apiName) {
                return &player;
            }
        }
    }
    return nullptr;
}

std::string Roster::portraitFile(const RosterPlayer& player) {
    // Never drawn: the portrait of this player cannot be loaded.
    if (player.quirk == Quirk::MISSING_PORTRAIT) {
        return "player_" + player.apiName + "_missing.png";
    }
    return "player_" + player.apiName + ".png";
}

std::string Roster::listName(const RosterPlayer& player) {
    std::string surname = player.surname;
    // The cast to unsigned char is needed because toupper() is undefined for negative values,
    // which a plain char can hold. "Van Dijk" becomes "VAN DIJK"; the loop works on a copy, so the
    // roster entry keeps its spelling.
    for (auto& c : surname) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return player.forename + " " + surname;
}

}  // namespace demo
