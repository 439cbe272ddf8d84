/*
 * Turns a player's reply into a Player, one group of members at a time. The root's members are
 * looked up first, then those of the personal, image, urls and career groups found in it, each
 * lookup filling an array that is indexed by the enum beside the group's name list. A missing
 * group yields an array of empty entries, so the readers need no check of their own and every
 * field gets its fallback. Only text that is not JSON makes the parse fail as a whole.
 */
#include "models/PlayerModel.h"

#include <array>
#include <span>
#include <string_view>

#include "managers/Environment.h"
#include "models/ApiUrl.h"
#include "models/MemberNames.h"
#include "tools/ObjField.h"

namespace app {

namespace {

using simdjson::dom::element;

constexpr const char* NO_PERSONAL = "-";
constexpr const char* NO_CAREER = "n.a.";
constexpr const char* NO_COUNT = "0";

// Request data that holds no text counts as the empty text.
std::string textOf(const RequestData& data) {
    const auto* text = std::get_if<std::string>(&data);
    return text ? *text : std::string();
}

// Room for the largest group's names, so a lookup needs no allocation.
constexpr std::size_t MAX_MEMBERS = 24;
using Found = std::array<std::optional<element>, MAX_MEMBERS>;

// A reply group's wanted members, found in one pass: a profile has some forty of them.
Found membersOf(const MemberNames& names, std::optional<element> group) {
    Found found;
    if (group) {
        // The span ends at the number of names, which must not exceed MAX_MEMBERS; the career
        // group is the largest with 21. Raise the constant before a list grows past 24.
        names.collect(*group, std::span(found).first(names.size()));
    }
    return found;
}

// Empty when the member is missing or not usable as text. The view borrows from the parsed
// document, so whatever is kept in a Player must be copied.
std::optional<std::string_view> textAt(const Found& found, int index) {
    const auto& member = found[static_cast<std::size_t>(index)];
    auto value = member ? usableField(*member, FieldType::Text) : std::nullopt;
    if (!value) {
        return std::nullopt;
    }
    return value->get_string().value_unsafe();
}

std::string textAt(const Found& found, int index, std::string_view fallback) {
    return std::string(textAt(found, index).value_or(fallback));
}

// A missing count reads as "0" and so can't be told from a zero that was sent.
std::int32_t countAt(const Found& found, int index) {
    return leadingInt(textAt(found, index).value_or(NO_COUNT));
}

// Keeps a missing text apart from a present one, where the overload with a fallback would fill it
// in.
std::optional<std::string> optTextAt(const Found& found, int index) {
    auto text = textAt(found, index);
    return text ? std::optional<std::string>(std::in_place, *text) : std::nullopt;
}

// The values are positions in the name list below, so both must keep the same order: PERSONAL is 1
// and finds "personal", the second name.
enum RootMember { FULLNAME, PERSONAL, IMAGE, URLS, CAREER };
const MemberNames ROOT_MEMBERS{"fullnamelf", "personal", "image", "urls", "career"};

enum PersonalMember {
    COUNTRY_LONG,
    COUNTRY_SHORT,
    BIRTHDATE,
    BIRTHPLACE,
    RESIDENCE,
    HEIGHT,
    WEIGHT,
    TURNED_PRO,
    PLAYHAND,
    PRIVATE_INSIGHTS,
    CLUB
};
const MemberNames PERSONAL_MEMBERS{"countrylong", "countryshort",    "birthdate", "birthplace",
                                   "residence",   "height",          "weight",    "turnedpro",
                                   "playhand",    "privateinsights", "club"};

// Paired with CAREER_MEMBERS by position: PRIZE_MONEY is 15 and stands for the sixteenth name. A
// name added to only one of the two shifts all later fields without a compile error.
enum CareerMember {
    PRESENT_SINGLE_RANK,
    PRESENT_DOUBLE_RANK,
    BEST_SINGLE_RANK,
    BEST_SINGLE_RANK_DATE,
    BEST_DOUBLE_RANK,
    BEST_DOUBLE_RANK_DATE,
    WTA_SINGLE_TITLES,
    WTA_DOUBLE_TITLES,
    YEAR_WTA_SINGLE_TITLES,
    YEAR_WTA_DOUBLE_TITLES,
    GRAND_SLAM_TITLES,
    SINGLE_MATCHES_WON,
    SINGLE_MATCHES_LOST,
    DOUBLE_MATCHES_WON,
    DOUBLE_MATCHES_LOST,
    PRIZE_MONEY,
    YEAR_SINGLE_MATCHES_WON,
    YEAR_SINGLE_MATCHES_LOST,
    YEAR_DOUBLE_MATCHES_WON,
    YEAR_DOUBLE_MATCHES_LOST,
    YEAR_PRIZE_MONEY
};
const MemberNames CAREER_MEMBERS{
    "presentsinglerank",    "presentdoublerank",     "bestsinglerank",
    "bestsinglerankdate",   "bestdoublerank",        "bestdoublerankdate",
    "wtasingletitles",      "wtadoubletitles",       "yearwtasingletitles",
    "yearwtadoubletitles",  "grandslamtitles",       "singlematcheswon",
    "singlematcheslost",    "doublematcheswon",      "doublematcheslost",
    "prizemoney",           "yearsinglematcheswon",  "yearsinglematcheslost",
    "yeardoublematcheswon", "yeardoublematcheslost", "yearprizemoney"};

enum UrlMember { HOMEPAGE, WTA, FACEBOOK, TWITTER };
const MemberNames URL_MEMBERS{"homepage", "wta", "facebook", "twitter"};
// A single name, so its reader uses index 0 without an enum.
const MemberNames IMAGE_MEMBERS{"src"};

// The group a root member holds, as getObjField with FieldType::Object finds it.
std::optional<element> groupAt(const Found& root, int index) {
    const auto& member = root[static_cast<std::size_t>(index)];
    return member ? usableField(*member, FieldType::Object) : std::nullopt;
}

// Expects the surname first: "Doe, Jane, X" has separators at 3 and 9, which gives the surname
// "Doe" and, from 5 on for 4 characters, the forename "Jane". Anything after the second separator
// is dropped.
void readName(std::string_view name, Player& player) {
    static constexpr std::string_view SEPARATOR = ", ";
    const auto first = name.find(SEPARATOR);
    // Without a separator the whole name is the surname, and the forename is empty but set.
    if (first == std::string_view::npos) {
        player.surname = std::string(name);
        player.forename = std::string();
        return;
    }
    player.surname = std::string(name.substr(0, first));
    const auto start = first + SEPARATOR.size();
    const auto second = name.find(SEPARATOR, start);
    // With no second separator the length is npos, which takes the rest of the name.
    player.forename =
        std::string(name.substr(start, second == std::string_view::npos ? second : second - start));
}

void readPersonal(const Found& personal, Player& player) {
    player.countryLong = textAt(personal, COUNTRY_LONG, NO_PERSONAL);
    player.country = textAt(personal, COUNTRY_SHORT, NO_PERSONAL);
    player.birthdate = textAt(personal, BIRTHDATE, NO_PERSONAL);
    player.birthplace = textAt(personal, BIRTHPLACE, NO_PERSONAL);
    player.residence = textAt(personal, RESIDENCE, NO_PERSONAL);
    player.height = textAt(personal, HEIGHT, NO_PERSONAL);
    player.weight = textAt(personal, WEIGHT, NO_PERSONAL);
    player.turnedPro = wholeNumberInt(textAt(personal, TURNED_PRO).value_or(NO_PERSONAL));
    player.playhand = textAt(personal, PLAYHAND, NO_PERSONAL);
    // Unlike its neighbours, this falls back to the empty text and not to "-".
    player.privateInsights = textAt(personal, PRIVATE_INSIGHTS, "");
    player.club = textAt(personal, CLUB, NO_PERSONAL);
}

// Ranks, titles and matches become numbers with 0 for a missing one; dates and prize money stay
// texts as sent, with "n.a." as fallback.
void readCareer(const Found& career, Player& player) {
    player.presentSingleRank = countAt(career, PRESENT_SINGLE_RANK);
    player.presentDoubleRank = countAt(career, PRESENT_DOUBLE_RANK);
    player.bestSingleRank = countAt(career, BEST_SINGLE_RANK);
    player.bestSingleRankDate = textAt(career, BEST_SINGLE_RANK_DATE, NO_CAREER);
    player.bestDoubleRank = countAt(career, BEST_DOUBLE_RANK);
    player.bestDoubleRankDate = textAt(career, BEST_DOUBLE_RANK_DATE, NO_CAREER);
    player.wtaSingleTitles = countAt(career, WTA_SINGLE_TITLES);
    player.wtaDoubleTitles = countAt(career, WTA_DOUBLE_TITLES);
    player.yearWtaSingleTitles = countAt(career, YEAR_WTA_SINGLE_TITLES);
    player.yearWtaDoubleTitles = countAt(career, YEAR_WTA_DOUBLE_TITLES);
    player.grandSlamTitles = countAt(career, GRAND_SLAM_TITLES);
    player.singleMatchesWon = countAt(career, SINGLE_MATCHES_WON);
    player.singleMatchesLost = countAt(career, SINGLE_MATCHES_LOST);
    player.doubleMatchesWon = countAt(career, DOUBLE_MATCHES_WON);
    player.doubleMatchesLost = countAt(career, DOUBLE_MATCHES_LOST);
    player.prizeMoney = textAt(career, PRIZE_MONEY, NO_CAREER);
    player.yearSingleMatchesWon = countAt(career, YEAR_SINGLE_MATCHES_WON);
    player.yearSingleMatchesLost = countAt(career, YEAR_SINGLE_MATCHES_LOST);
    player.yearDoubleMatchesWon = countAt(career, YEAR_DOUBLE_MATCHES_WON);
    player.yearDoubleMatchesLost = countAt(career, YEAR_DOUBLE_MATCHES_LOST);
    player.yearPrizeMoney = textAt(career, YEAR_PRIZE_MONEY, NO_CAREER);
}

}  // namespace

// The values are passed by position, so their order matters; the player's name goes through
// pathSegment first.
std::optional<std::string> PlayerModel::getUrl(const RequestData& data) {
    return apiUrl("getplayerdetails", {std::to_string(getLastRefresh()), Environment::language(),
                                       pathSegment(textOf(data)), std::to_string(getTime()), "0"});
}

// One cache entry per player, since the name is part of the key.
std::optional<std::string> PlayerModel::getCacheKey(const RequestData& data) {
    return CACHE_PREFIX + textOf(data);
}

PlayerPtr PlayerModel::parse(const std::string& text) {
    auto root = membersOf(ROOT_MEMBERS, parseJson(text));
    auto player = std::make_shared<Player>();
    readName(textAt(root, FULLNAME).value_or(""), *player);
    readPersonal(membersOf(PERSONAL_MEMBERS, groupAt(root, PERSONAL)), *player);
    const auto image = membersOf(IMAGE_MEMBERS, groupAt(root, IMAGE));
    // Links have no fallback text: a missing one stays empty, so callers must check before use.
    player->imageUrl = optTextAt(image, 0);
    const auto urls = membersOf(URL_MEMBERS, groupAt(root, URLS));
    player->url = optTextAt(urls, HOMEPAGE);
    player->wtaUrl = optTextAt(urls, WTA);
    player->facebookUrl = optTextAt(urls, FACEBOOK);
    player->twitterUrl = optTextAt(urls, TWITTER);
    readCareer(membersOf(CAREER_MEMBERS, groupAt(root, CAREER)), *player);
    return player;
}

}  // namespace app
