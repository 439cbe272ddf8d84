#include "Roster.h"

#include <cctype>

namespace demo {

const std::vector<RosterPlayer>& Roster::players() {
    static const std::vector<RosterPlayer> list = [] {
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
        int rank = 3;
        for (auto& player : all) {
            player.rank = rank;
            rank += 2 + (rank % 5);
        }
        return all;
    }();
    return list;
}

const RosterPlayer* Roster::find(const std::string& apiName) {
    for (const auto& player : players()) {
        if (player.apiName == apiName) {
            return &player;
        }
    }
    return nullptr;
}

std::string Roster::portraitFile(const RosterPlayer& player) {
    return "player_" + player.apiName + ".png";
}

std::string Roster::listName(const RosterPlayer& player) {
    std::string surname = player.surname;
    for (auto& c : surname) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return player.forename + " " + surname;
}

}  // namespace demo
