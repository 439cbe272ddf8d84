#include "models/PlayersModel.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <array>
#include <stdexcept>

#include "managers/Environment.h"
#include "models/ApiUrl.h"
#include "models/MemberNames.h"
#include "tools/ObjField.h"

namespace app {

namespace {

std::string textOf(const RequestData& data) {
    const auto* text = std::get_if<std::string>(&data);
    return text ? *text : std::string();
}

bool hasLowercaseAscii(std::string_view part) {
    for (const char c : part) {
        if (c >= 'a' && c <= 'z') {
            return true;
        }
    }
    return false;
}

bool isAscii(std::string_view part) {
    for (const char c : part) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Appends the part with its first character upper case and the rest lower case; characters
// are Unicode characters, and a part of one character gives nothing. Most names are plain
// ASCII, whose case mapping needs neither the Unicode tables nor a string of its own.
void appendCapitalised(std::string& name, std::string_view part) {
    if (isAscii(part)) {
        if (part.size() < 2) {
            return;
        }
        const auto start = name.size();
        name += part;
        name[start] = asciiUpper(name[start]);
        for (auto i = start + 1; i < name.size(); ++i) {
            name[i] = asciiLower(name[i]);
        }
        return;
    }
    const auto text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(part.data(), static_cast<int32_t>(part.size())));
    if (text.countChar32() < 2) {
        return;
    }
    const int32_t second = text.moveIndex32(0, 1);
    icu::UnicodeString first = text.tempSubString(0, second);
    icu::UnicodeString rest = text.tempSubString(second);
    first.toUpper(icu::Locale::getRoot());
    rest.toLower(icu::Locale::getRoot());
    first.append(rest).toUTF8String(name);
}

void separate(std::string& name, bool& any) {
    if (any) {
        name += ' ';
    }
    any = true;
}

}  // namespace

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
            separate(forename, anyForename);
            forename += part;
        } else {
            separate(surname, anySurname);
            appendCapitalised(surname, part);
        }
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
    if (!players) {
        throw std::runtime_error("Player list has no \"player\" array");
    }
    auto array = players->get_array().value_unsafe();
    PlayerList list;
    list.reserve(array.size());
    enum Member { API_NAME, API_URL, COUNTRY, IMAGE_URL, URL, NAME };
    static const MemberNames NAMES{"api_name", "api_url", "country", "image_url", "url", "name"};
    std::array<std::optional<simdjson::dom::element>, 6> found;
    auto textAt = [&found](Member member) -> std::optional<std::string_view> {
        const auto& value = found[member];
        auto usable = value ? usableField(*value, FieldType::Text) : std::nullopt;
        return usable ? std::optional(usable->get_string().value_unsafe()) : std::nullopt;
    };
    auto owned = [&textAt](Member member) -> std::optional<std::string> {
        auto value = textAt(member);
        return value ? std::optional<std::string>(std::in_place, *value) : std::nullopt;
    };
    for (auto element : array) {
        auto player = std::make_shared<Player>();
        // One pass over each player's members instead of one search per field.
        NAMES.collect(element, found);
        player->apiName = owned(API_NAME);
        player->apiUrl = owned(API_URL);
        player->country = owned(COUNTRY);
        player->imageUrl = owned(IMAGE_URL);
        player->url = owned(URL);
        if (auto name = textAt(NAME)) {
            auto [forename, surname] = splitName(*name);
            player->forename = std::move(forename);
            player->surname = std::move(surname);
        }
        list.push_back(std::move(player));
    }
    return list;
}

}  // namespace app
