#include "models/PlayersModel.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <cstring>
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

// One space-separated part of a name, with what splitting asks of it, found in one pass.
struct NamePart {
    std::string_view text;
    bool hasLowercaseAscii = false;
    bool isAscii = true;
};

constexpr std::uint64_t EVERY_BYTE = 0x0101010101010101;
constexpr std::uint64_t HIGH_BITS = 0x8080808080808080;

// The bytes of `word` that are lowercase ASCII letters, as their high bits: a byte below
// 0x80 plus (0x80 - 'a') reaches 0x80 from 'a' on, and plus (0x80 - 'z' - 1) from past 'z'
// on, and neither sum carries into the next byte.
std::uint64_t lowercaseAsciiIn(std::uint64_t word) {
    const std::uint64_t low = word & ~HIGH_BITS;
    const std::uint64_t fromA = low + EVERY_BYTE * (0x80 - 'a');
    const std::uint64_t pastZ = low + EVERY_BYTE * (0x80 - 'z' - 1);
    return fromA & ~pastZ & ~word & HIGH_BITS;
}

// Whether `word` holds a space; exact, even if the places it marks past the first are not.
bool hasSpace(std::uint64_t word) {
    const std::uint64_t spaces = word ^ (EVERY_BYTE * ' ');
    return ((spaces - EVERY_BYTE) & ~spaces & HIGH_BITS) != 0;
}

// The part from `start` up to the next space or the end of the name. Eight bytes at a time
// while no space is among them: a name is read for every player of a list.
NamePart partAt(std::string_view name, std::size_t start) {
    NamePart part;
    std::uint64_t bits = 0;
    std::uint64_t lowercase = 0;
    auto end = start;
    for (std::uint64_t word = 0; end + sizeof word <= name.size(); end += sizeof word) {
        std::memcpy(&word, name.data() + end, sizeof word);
        if (hasSpace(word)) {
            break;
        }
        bits |= word;
        lowercase |= lowercaseAsciiIn(word);
    }
    for (; end < name.size() && name[end] != ' '; ++end) {
        const auto c = static_cast<unsigned char>(name[end]);
        lowercase |= static_cast<unsigned char>(c - 'a') < 26;
        bits |= c;
    }
    part.text = name.substr(start, end - start);
    part.hasLowercaseAscii = lowercase != 0;
    part.isAscii = (bits & HIGH_BITS) == 0;
    return part;
}

char asciiUpper(char c) {
    return static_cast<char>(c - (static_cast<unsigned char>(c - 'a') < 26 ? 'a' - 'A' : 0));
}
char asciiLower(char c) {
    return static_cast<char>(c + (static_cast<unsigned char>(c - 'A') < 26 ? 'a' - 'A' : 0));
}

// The code points of U+0000 to U+00FF, written in UTF-8 as one byte or as 0xC2/0xC3 and a
// continuation byte.
constexpr unsigned char LATIN1_LEAD_LOW = 0xC2;
constexpr unsigned char LATIN1_LEAD_HIGH = 0xC3;
constexpr unsigned CONTINUATION_MASK = 0xC0;
constexpr unsigned CONTINUATION = 0x80;
// Within U+0000 to U+00FF the letters of each case sit at a fixed distance from the other
// case, except three whose upper case lies outside the block.
constexpr unsigned CASE_DISTANCE = 0x20;
constexpr unsigned SHARP_S = 0xDF;         // upper case "SS"
constexpr unsigned Y_DIAERESIS = 0xFF;     // upper case U+0178
constexpr unsigned MICRO_SIGN = 0xB5;      // upper case U+039C
constexpr unsigned MULTIPLICATION = 0xD7;  // no letter, amid the upper case ones
constexpr unsigned DIVISION = 0xF7;        // no letter, amid the lower case ones

unsigned latin1Upper(unsigned c) {
    const bool lower = (c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != DIVISION);
    return lower ? c - CASE_DISTANCE : c;
}
unsigned latin1Lower(unsigned c) {
    const bool upper = (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != MULTIPLICATION);
    return upper ? c + CASE_DISTANCE : c;
}

// The part capitalised as appendCapitalised does, when every character is of U+0000 to U+00FF
// and the first is none of the three that leave the block; false (and nothing appended)
// otherwise. The mapping keeps each character's UTF-8 length, so the part is rewritten in
// place.
bool appendLatin1Capitalised(std::string& name, const NamePart& namePart) {
    const auto part = namePart.text;
    const auto start = name.size();
    if (namePart.isAscii) {
        if (part.size() < 2) {
            return true;
        }
        name += part;
        char* text = name.data() + start;
        text[0] = asciiUpper(text[0]);
        for (std::size_t i = 1; i < part.size(); ++i) {
            text[i] = asciiLower(text[i]);
        }
        return true;
    }
    name += part;
    int characters = 0;
    for (auto i = start; i < name.size(); ++i, ++characters) {
        const auto byte = static_cast<unsigned char>(name[i]);
        unsigned c = byte;
        if (byte >= 0x80) {
            const bool latin1Lead = byte == LATIN1_LEAD_LOW || byte == LATIN1_LEAD_HIGH;
            if (!latin1Lead || i + 1 == name.size() ||
                (static_cast<unsigned char>(name[i + 1]) & CONTINUATION_MASK) != CONTINUATION) {
                name.resize(start);
                return false;
            }
            c = (byte & 0x1Fu) << 6 | (static_cast<unsigned char>(name[i + 1]) & 0x3Fu);
        }
        if (characters == 0 && (c == SHARP_S || c == Y_DIAERESIS || c == MICRO_SIGN)) {
            name.resize(start);
            return false;
        }
        const unsigned mapped = characters == 0 ? latin1Upper(c) : latin1Lower(c);
        if (c < 0x80) {
            name[i] = static_cast<char>(mapped);
        } else {
            name[i + 1] = static_cast<char>(CONTINUATION | (mapped & 0x3Fu));
            ++i;
        }
    }
    if (characters < 2) {
        name.resize(start);
    }
    return true;
}

// Appends the part with its first character upper case and the rest lower case; characters
// are Unicode characters, and a part of one character gives nothing. Most names are plain
// ASCII or Latin-1, whose case mapping needs neither the Unicode tables nor a string of its
// own.
void appendCapitalised(std::string& name, const NamePart& namePart) {
    if (appendLatin1Capitalised(name, namePart)) {
        return;
    }
    const auto part = namePart.text;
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

void splitNameInto(std::string_view name, std::string& forename, std::string& surname) {
    bool anyForename = false;
    bool anySurname = false;
    for (std::size_t start = 0;;) {
        const NamePart part = partAt(name, start);
        if (part.hasLowercaseAscii) {
            separate(forename, anyForename);
            forename += part.text;
        } else {
            separate(surname, anySurname);
            appendCapitalised(surname, part);
        }
        start += part.text.size();
        if (start == name.size()) {
            break;
        }
        ++start;  // the space
    }
}

// A usable text member (not null, not empty) into `field`; any other value leaves it unset,
// so that of a key sent twice the last decides.
void readText(simdjson::dom::element value, std::optional<std::string>& field) {
    std::string_view text;
    if (value.get_string().get(text) == simdjson::SUCCESS && !text.empty()) {
        field.emplace(text);
    } else {
        field.reset();
    }
}

// The list entry's fields in one pass over its members, found by the key's length first.
void readPlayer(simdjson::dom::element element, Player& player) {
    simdjson::dom::object members;
    if (element.get_object().get(members) != simdjson::SUCCESS) {
        return;
    }
    std::optional<simdjson::dom::element> name;
    for (auto [key, value] : members) {
        switch (key.size()) {
            case 3:
                if (key == "url") {
                    readText(value, player.url);
                }
                break;
            case 4:
                if (key == "name") {
                    name = value;
                }
                break;
            case 7:
                if (key == "api_url") {
                    readText(value, player.apiUrl);
                } else if (key == "country") {
                    readText(value, player.country);
                }
                break;
            case 8:
                if (key == "api_name") {
                    readText(value, player.apiName);
                }
                break;
            case 9:
                if (key == "image_url") {
                    readText(value, player.imageUrl);
                }
                break;
            default:
                break;
        }
    }
    std::string_view text;
    if (!name || name->get_string().get(text) != simdjson::SUCCESS || text.empty()) {
        return;
    }
    splitNameInto(text, player.forename.emplace(), player.surname.emplace());
}

}  // namespace

std::pair<std::string, std::string> PlayersModel::splitName(std::string_view name) {
    std::string forename;
    std::string surname;
    splitNameInto(name, forename, surname);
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
    // The records of one list share one block: a record takes a kilobyte, and one
    // allocation each cost more than reading the entry. Every field starts out unset, so the
    // block is not zeroed first.
    const auto records = std::make_shared_for_overwrite<Player[]>(array.size());
    std::size_t index = 0;
    for (auto element : array) {
        Player& player = records[index++];
        readPlayer(element, player);
        list.emplace_back(records, &player);
    }
    return list;
}

}  // namespace app
