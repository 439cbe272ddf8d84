/*
 * Reads a player list into one Player per array entry, in the reply's order. Each name is cut at
 * its spaces, and the case of a part's letters decides whether it joins the forename or the
 * surname.
 */
#include "models/PlayersModel.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <stdexcept>

#include "managers/Environment.h"
#include "models/ApiUrl.h"
#include "tools/ObjField.h"

namespace app {

namespace {

std::string textOf(const RequestData& data) {
    const auto* text = std::get_if<std::string>(&data);
    return text ? *text : std::string();
}

// Bytes of non-ASCII characters lie outside a to z in UTF-8, so an accented small letter alone
// doesn't count.
bool hasLowercaseAscii(std::string_view part) {
    for (const char c : part) {
        if (c >= 'a' && c <= 'z') {
            return true;
        }
    }
    return false;
}

// First character upper case, the rest lower case; characters are Unicode characters.
std::string capitalised(std::string_view part) {
    const auto text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(part.data(), static_cast<int32_t>(part.size())));
    if (text.countChar32() < 2) {
        return {};
    }
    // Steps over a whole character, so one stored as two UTF-16 units isn't split.
    const int32_t second = text.moveIndex32(0, 1);
    icu::UnicodeString first = text.tempSubString(0, second);
    icu::UnicodeString rest = text.tempSubString(second);
    // The root locale keeps the result independent of the device's language; Turkish rules, for
    // one, would change the letter i.
    first.toUpper(icu::Locale::getRoot());
    rest.toLower(icu::Locale::getRoot());
    std::string result;
    first.append(rest).toUTF8String(result);
    return result;
}

// The flag and not the name's length tells that a part came before, so an empty part counts too.
void appendPart(std::string& name, bool& any, std::string_view part) {
    if (any) {
        name += ' ';
    }
    name += part;
    any = true;
}

}  // namespace

// For example "VAN DOE Jane" gives the forename "Jane" and the surname "Van Doe", whatever the
// order of the parts.
std::pair<std::string, std::string> PlayersModel::splitName(std::string_view name) {
    std::string forename;
    std::string surname;
    bool anyForename = false;
    bool anySurname = false;
    std::size_t start = 0;
    while (true) {
        const auto end = name.find(' ', start);
        const auto part = name.substr(start, end == std::string_view::npos ? end : end - start);
        if (hasLowercaseAscii(part)) {
            appendPart(forename, anyForename, part);
        } else {
            appendPart(surname, anySurname, capitalised(part));
        }
        // Checked after the part is used, so the last part, which has no space behind it, is still
        // taken.
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return {std::move(forename), std::move(surname)};
}

std::optional<std::string> PlayersModel::getUrl(const RequestData& data) {
    return apiUrl("getplayerlist", {std::to_string(getLastRefresh()), Environment::language(),
                                    std::to_string(getTime()), pathSegment(textOf(data))});
}

std::optional<std::string> PlayersModel::getCacheKey(const RequestData& data) {
    return CACHE_PREFIX + textOf(data);
}

PlayerList PlayersModel::parse(const std::string& text) {
    auto root = parseJson(text);
    auto players = getObjField(root, "player", FieldType::Array);
    // A missing array is an error, while an empty one gives an empty list.
    if (!players) {
        throw std::runtime_error("Player list has no \"player\" array");
    }
    auto array = players->get_array().value_unsafe();
    PlayerList list;
    list.reserve(array.size());
    for (auto element : array) {
        auto player = std::make_shared<Player>();
        player->apiName = getObjFieldOptText(element, "api_name");
        player->apiUrl = getObjFieldOptText(element, "api_url");
        player->country = getObjFieldOptText(element, "country");
        player->imageUrl = getObjFieldOptText(element, "image_url");
        player->url = getObjFieldOptText(element, "url");
        // An entry without a usable name stays in the list, with forename and surname left as a
        // new Player has them.
        if (auto name = getObjField(element, "name", FieldType::Text)) {
            auto [forename, surname] = splitName(name->get_string().value_unsafe());
            player->forename = std::move(forename);
            player->surname = std::move(surname);
        }
        list.push_back(std::move(player));
    }
    return list;
}

}  // namespace app
