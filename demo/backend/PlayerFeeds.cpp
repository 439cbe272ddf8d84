/*
 * Turns roster entries into JSON replies for player lists and profiles. list() filters the roster
 * and writes one short object per player. details() looks a player up, hashes the API name into a
 * 64-bit seed and derives the invented figures from shifted copies of it, so none of them has to
 * be stored. The player's quirk then decides where the reply departs from a full profile. Figures
 * are written as JSON strings, and the ordered JSON type keeps the keys in the order they are set.
 */
#include "PlayerFeeds.h"

#include <nlohmann/json.hpp>

#include "Hash.h"
#include "Roster.h"

namespace demo {

namespace {

using Json = nlohmann::ordered_json;

// Shifts the seed right and adds the remainder to from, so results run from from to from + span -
// 1. With from 165, span 20 and a shifted seed of 47 the remainder is 7 and the result "172". span
// must be above 0 and shift below 64. Callers use different shifts so that the figures do not
// simply repeat one another.
std::string number(std::uint64_t seed, int shift, int from, int span) {
    return std::to_string(from + static_cast<int>((seed >> shift) % static_cast<unsigned>(span)));
}

// Inserts commas from the right, so that those already inserted do not move the positions still to
// come. For 1234567 the first goes in at 4 and the next at 1, giving "$1,234,567". Stopping before
// 0 keeps a comma from leading a number such as 950.
std::string money(std::uint64_t dollars) {
    std::string digits = std::to_string(dollars);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), ",");
    }
    return "$" + digits;
}

Json personal(const RosterPlayer& player, std::uint64_t seed, const std::string& lang) {
    const int year = 1988 + static_cast<int>(seed % 10);
    const int month = 1 + static_cast<int>((seed >> 4) % 12);
    // The day ends at 28, so every month, February included, gives a valid date.
    const int day = 1 + static_cast<int>((seed >> 8) % 28);
    char birthdate[16];
    std::snprintf(birthdate, sizeof birthdate, "%02d.%02d.%04d", day, month, year);
    const bool leftHanded = (seed >> 12) % 5 == 0;
    // tr() returns a reference to one of its arguments, here temporaries that die with this
    // statement. The result must therefore be copied into a string, not bound to a reference.
    const std::string hand =
        leftHanded
            ? tr(lang, "Linkshänderin, beidhändige Rückhand", "Left-handed, two-handed backhand")
            : tr(lang, "Rechtshänderin, beidhändige Rückhand", "Right-handed, two-handed backhand");
    const std::string insight =
        tr(lang,
           player.forename +
               " spielt am liebsten auf Sand, liest auf Reisen Krimis und "
               "trainiert im Winter in " +
               player.birthplace + ".",
           player.forename +
               " likes clay best, reads crime novels on the road and spends "
               "the winter training in " +
               player.birthplace + ".");
    // A list whose elements are all pairs starting with a string becomes a JSON object. Height
    // runs from 165 to 184 cm and weight from 56 to 69 kg. The professional start lies 15 to 17
    // years after the birth year: 1990 with a remainder of 2 gives "2007".
    return {{"countrylong", tr(lang, player.countryDe, player.countryEn)},
            {"countryshort", player.country},
            {"birthdate", birthdate},
            {"birthplace", player.birthplace},
            {"residence", (seed >> 14) % 3 == 0 ? std::string("Monte Carlo") : player.birthplace},
            {"height", number(seed, 16, 165, 20) + " cm"},
            {"weight", number(seed, 20, 56, 14) + " kg"},
            {"turnedpro", std::to_string(year + 15 + static_cast<int>((seed >> 24) % 3))},
            {"playhand", hand},
            {"privateinsights", insight},
            {"club", "TC " + player.birthplace}};
}

// Several paragraphs, far more than fits beside the portrait.
std::string longInsights(const RosterPlayer& player, const std::string& lang) {
    const std::string de =
        player.forename +
        " kam mit sieben Jahren zum ersten Mal auf einen Tennisplatz, weil ihre ältere Schwester "
        "im Verein keinen Doppelpartner fand. Aus dem Aushelfen wurde eine Leidenschaft: Sie "
        "gewann die norddeutschen Meisterschaften der U12, U14 und U16 und wechselte mit "
        "fünfzehn an das Leistungszentrum in " +
        player.birthplace +
        ".\n\nIhr Spiel lebt von der Rückhand longline und einem Aufschlag, den sie in den "
        "letzten beiden Wintern mit ihrem Trainer Stück für Stück umgebaut hat. Auf Sand fühlt "
        "sie sich am wohlsten, auf Rasen hat sie im vergangenen Sommer ihr erstes Turnier "
        "gewonnen.\n\nNeben dem Tennis studiert sie im Fernstudium Sportmanagement, fotografiert "
        "auf Reisen Leuchttürme und backt vor jedem Turnier denselben Apfelkuchen für ihr Team. "
        "Bei der Velantis spielt sie zum dritten Mal und hofft, diesmal die zweite Runde zu "
        "erreichen.";
    const std::string en =
        player.forename +
        " first stepped onto a tennis court at seven, because her older sister could not find "
        "a doubles partner at the club. Helping out turned into a passion: she won the northern "
        "German titles at under-12, under-14 and under-16 level and moved to the training centre "
        "in " +
        player.birthplace +
        " at fifteen.\n\nHer game is built on the backhand down the line and on a serve she has "
        "rebuilt piece by piece with her coach over the last two winters. She feels most at home "
        "on clay, yet she won her first tournament on grass last summer.\n\nAlongside tennis "
        "she studies sports management by distance learning, photographs lighthouses on the road "
        "and bakes the same apple cake for her team before every tournament. This is her third "
        "Velantis, and she hopes to reach the second round this time.";
    // Returning by value copies the chosen text before the two local strings are destroyed.
    return tr(lang, de, en);
}

// An unranked newcomer: nothing won, nothing lost, a best rank of 0 since the date she
// entered the ranking list.
Json newcomerCareer() {
    // Sets the same keys as career(), though in another order, so a newcomer's reply lacks no
    // field. A key added there has to be added here too.
    Json career = Json::object();
    for (const char* count :
         {"presentsinglerank", "presentdoublerank", "bestsinglerank", "bestdoublerank",
          "wtasingletitles", "wtadoubletitles", "yearwtasingletitles", "yearwtadoubletitles",
          "grandslamtitles", "singlematcheswon", "singlematcheslost", "doublematcheswon",
          "doublematcheslost", "yearsinglematcheswon", "yearsinglematcheslost",
          "yeardoublematcheswon", "yeardoublematcheslost"}) {
        career[count] = "0";
    }
    career["bestsinglerankdate"] = "07/2013";
    career["bestdoublerankdate"] = "07/2013";
    career["prizemoney"] = "0";
    career["yearprizemoney"] = "0";
    return career;
}

// The seed-based ranges keep a season's matches below the career totals: 5 to 34 singles wins this
// year against at least 180 overall.
Json career(const RosterPlayer& player, std::uint64_t seed) {
    const int titles = static_cast<int>((seed >> 28) % 12);
    const int won = 180 + static_cast<int>((seed >> 32) % 300);
    const int lost = 90 + static_cast<int>((seed >> 40) % 150);
    // The best singles rank is up to six places better than the present one but never below 1:
    // rank 3 less 5 gives 1, not -2. A player without singles titles gets none for this year
    // either, and only ranks under 10 can have a grand slam title.
    return {
        {"presentsinglerank", std::to_string(player.rank)},
        {"presentdoublerank", number(seed, 3, 10, 150)},
        {"bestsinglerank", std::to_string(std::max(1, player.rank - static_cast<int>(seed % 7)))},
        {"bestsinglerankdate", number(seed, 5, 1, 12) + "/" + number(seed, 9, 2009, 5)},
        {"bestdoublerank", number(seed, 11, 4, 60)},
        {"bestdoublerankdate", number(seed, 13, 1, 12) + "/" + number(seed, 17, 2008, 6)},
        {"wtasingletitles", std::to_string(titles)},
        {"wtadoubletitles", number(seed, 19, 0, 6)},
        {"yearwtasingletitles", std::to_string(titles > 0 ? (seed >> 21) % 2 : 0)},
        {"yearwtadoubletitles", number(seed, 23, 0, 2)},
        {"grandslamtitles", std::to_string(player.rank < 10 ? (seed >> 25) % 2 : 0)},
        {"singlematcheswon", std::to_string(won)},
        {"singlematcheslost", std::to_string(lost)},
        {"doublematcheswon", number(seed, 27, 20, 90)},
        {"doublematcheslost", number(seed, 29, 15, 60)},
        {"prizemoney", money(400000 + (seed >> 33) % 9000000)},
        {"yearsinglematcheswon", number(seed, 35, 5, 30)},
        {"yearsinglematcheslost", number(seed, 37, 3, 15)},
        {"yeardoublematcheswon", number(seed, 39, 0, 12)},
        {"yeardoublematcheslost", number(seed, 41, 0, 8)},
        {"yearprizemoney", money(50000 + (seed >> 43) % 900000)}};
}

}  // namespace

std::string PlayerFeeds::list(const std::string& contentParams, const std::string& lang,
                              const std::string& uploadsUrl, const std::string& apiUrl) {
    (void)lang;
    Json players = Json::array();
    auto add = [&](const RosterPlayer& player) {
        // The nested pairs form one object per player, pushed as a single array element. The
        // country is its code, not a translated name, which is why the language plays no part
        // here.
        players.push_back({{"api_name", player.apiName},
                           {"api_url", apiUrl + player.apiName},
                           {"country", player.country},
                           {"image_url", uploadsUrl + Roster::portraitFile(player)},
                           {"url", "https://www.wtatennis.example/players/" + player.apiName},
                           {"name", Roster::listName(player)}});
    };
    const auto& roster = Roster::players();
    for (std::size_t i = 0; i < roster.size(); ++i) {
        const auto& player = roster[i];
        // The main draw is stored in rank order, so the first eight entries are the seeds and the
        // loop can stop there.
        if (contentParams == "seeds" && i >= 8) {
            break;
        }
        if (contentParams == "germany" && player.country != "GER") {
            continue;
        }
        add(player);
    }
    // Wildcards are added without a country check, which suits the "germany" list only because all
    // of them are "GER". A wildcard from elsewhere would need the same filter as above.
    if (contentParams != "seeds") {
        for (const auto& player : Roster::wildcards()) {
            add(player);
        }
    }
    return Json{{"player", players}}.dump();
}

Reply PlayerFeeds::details(const std::string& apiName, const std::string& lang,
                           const std::string& uploadsUrl, const std::string& origin) {
    const RosterPlayer* player = Roster::find(apiName);
    if (!player) {
        return Reply::notFound();
    }
    // Answered before any profile is built, so the caller gets status 503 and an empty body.
    if (player->quirk == Quirk::FAILING_PROFILE) {
        return {503, Reply::TEXT, "", 0};
    }
    const std::uint64_t seed = hashText(apiName);
    // A newcomer must not go through career(): the rank of 0 would come out as a best rank of 1
    // and pass the test for grand slam titles.
    Json reply = {
        {"fullnamelf", player->surname + ", " + player->forename},
        {"personal", personal(*player, seed, lang)},
        {"image", {{"src", uploadsUrl + Roster::portraitFile(*player)}}},
        {"urls",
         {{"homepage", origin + "/players/" + apiName},
          {"wta", "https://www.wtatennis.example/players/" + apiName},
          {"facebook", "https://www.facebook.com/" + apiName},
          {"twitter", "https://twitter.com/" + apiName}}},
        {"career", player->quirk == Quirk::NEWCOMER ? newcomerCareer() : career(*player, seed)},
        {"biggestsuccesses", Json::array()},
        {"fedcup", Json::object()}};
    // The three changes below rely on a player having one quirk. Writing to reply["personal"]
    // after this erase would create the group again with a single entry.
    if (player->quirk == Quirk::NO_PERSONAL) {
        reply.erase("personal");
    }
    if (player->quirk == Quirk::NEWCOMER) {
        reply["personal"]["turnedpro"] = "-";
    }
    if (player->quirk == Quirk::LONG_INSIGHTS) {
        reply["personal"]["privateinsights"] = longInsights(*player, lang);
    }
    Reply answer = Reply::json(reply.dump());
    // Only notes the delay in the reply; this method itself does not wait.
    if (player->quirk == Quirk::SLOW_PROFILE) {
        answer.delayMs = Roster::SLOW_PROFILE_MS;
    }
    return answer;
}

}  // namespace demo
