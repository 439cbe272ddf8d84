#include "models/PlayerModel.h"

#include "managers/Environment.h"
#include "models/ApiUrl.h"
#include "tools/ObjField.h"

namespace app {

namespace {

using simdjson::dom::element;

constexpr const char* NO_PERSONAL = "-";
constexpr const char* NO_CAREER = "n.a.";
constexpr const char* NO_COUNT = "0";

std::string textOf(const RequestData& data) {
    const auto* text = std::get_if<std::string>(&data);
    return text ? *text : std::string();
}

// Reads from an absent group give the fallback, like from a group without the member.
std::string textIn(const std::optional<element>& group, std::string_view field,
                   const char* fallback) {
    return group ? getObjFieldText(*group, field, fallback) : std::string(fallback);
}

std::int32_t countIn(const std::optional<element>& group, std::string_view field) {
    return leadingInt(textIn(group, field, NO_COUNT));
}

std::optional<std::string> optTextIn(const std::optional<element>& group, std::string_view field) {
    return group ? getObjFieldOptText(*group, field) : std::nullopt;
}

void readName(element root, Player& player) {
    static constexpr std::string_view SEPARATOR = ", ";
    const std::string name = getObjFieldText(root, "fullnamelf", "");
    const auto first = name.find(SEPARATOR);
    if (first == std::string::npos) {
        player.surname = name;
        player.forename = std::string();
        return;
    }
    player.surname = name.substr(0, first);
    const auto start = first + SEPARATOR.size();
    const auto second = name.find(SEPARATOR, start);
    player.forename = name.substr(start, second == std::string::npos ? second : second - start);
}

void readPersonal(const std::optional<element>& personal, Player& player) {
    player.countryLong = textIn(personal, "countrylong", NO_PERSONAL);
    player.country = textIn(personal, "countryshort", NO_PERSONAL);
    player.birthdate = textIn(personal, "birthdate", NO_PERSONAL);
    player.birthplace = textIn(personal, "birthplace", NO_PERSONAL);
    player.residence = textIn(personal, "residence", NO_PERSONAL);
    player.height = textIn(personal, "height", NO_PERSONAL);
    player.weight = textIn(personal, "weight", NO_PERSONAL);
    player.turnedPro = wholeNumberInt(textIn(personal, "turnedpro", NO_PERSONAL));
    player.playhand = textIn(personal, "playhand", NO_PERSONAL);
    player.privateInsights = textIn(personal, "privateinsights", "");
    player.club = textIn(personal, "club", NO_PERSONAL);
}

void readCareer(const std::optional<element>& career, Player& player) {
    player.presentSingleRank = countIn(career, "presentsinglerank");
    player.presentDoubleRank = countIn(career, "presentdoublerank");
    player.bestSingleRank = countIn(career, "bestsinglerank");
    player.bestSingleRankDate = textIn(career, "bestsinglerankdate", NO_CAREER);
    player.bestDoubleRank = countIn(career, "bestdoublerank");
    player.bestDoubleRankDate = textIn(career, "bestdoublerankdate", NO_CAREER);
    player.wtaSingleTitles = countIn(career, "wtasingletitles");
    player.wtaDoubleTitles = countIn(career, "wtadoubletitles");
    player.yearWtaSingleTitles = countIn(career, "yearwtasingletitles");
    player.yearWtaDoubleTitles = countIn(career, "yearwtadoubletitles");
    player.grandSlamTitles = countIn(career, "grandslamtitles");
    player.singleMatchesWon = countIn(career, "singlematcheswon");
    player.singleMatchesLost = countIn(career, "singlematcheslost");
    player.doubleMatchesWon = countIn(career, "doublematcheswon");
    player.doubleMatchesLost = countIn(career, "doublematcheslost");
    player.prizeMoney = textIn(career, "prizemoney", NO_CAREER);
    player.yearSingleMatchesWon = countIn(career, "yearsinglematcheswon");
    player.yearSingleMatchesLost = countIn(career, "yearsinglematcheslost");
    player.yearDoubleMatchesWon = countIn(career, "yeardoublematcheswon");
    player.yearDoubleMatchesLost = countIn(career, "yeardoublematcheslost");
    player.yearPrizeMoney = textIn(career, "yearprizemoney", NO_CAREER);
}

}  // namespace

std::optional<std::string> PlayerModel::getUrl(const RequestData& data) {
    return apiUrl("getplayerdetails", {std::to_string(getLastRefresh()), Environment::language(),
                                       pathSegment(textOf(data)), std::to_string(getTime()), "0"});
}

std::optional<std::string> PlayerModel::getCacheKey(const RequestData& data) {
    return CACHE_PREFIX + textOf(data);
}

std::any PlayerModel::handleResponse(const std::string& text) {
    return parse(text);
}

PlayerPtr PlayerModel::parse(const std::string& text) {
    auto root = parseReply(mParser, text);
    auto player = std::make_shared<Player>();
    readName(root, *player);
    readPersonal(getObjField(root, "personal", FieldType::Object), *player);
    auto image = getObjField(root, "image", FieldType::Object);
    player->imageUrl = optTextIn(image, "src");
    auto urls = getObjField(root, "urls", FieldType::Object);
    player->url = optTextIn(urls, "homepage");
    player->wtaUrl = optTextIn(urls, "wta");
    player->facebookUrl = optTextIn(urls, "facebook");
    player->twitterUrl = optTextIn(urls, "twitter");
    readCareer(getObjField(root, "career", FieldType::Object), *player);
    return player;
}

}  // namespace app
