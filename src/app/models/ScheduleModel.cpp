#include "models/ScheduleModel.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "managers/Environment.h"
#include "models/ApiUrl.h"
#include "tools/ObjField.h"

namespace app {

namespace {

using simdjson::dom::element;

// The text a reference is looked up by; strings are borrowed, other values written out.
std::string_view keyOf(element value, std::string& scratch) {
    std::string_view text;
    if (value.get_string().get(text) == simdjson::SUCCESS) {
        return text;
    }
    scratch = textForm(value);
    return scratch;
}

// Whether a name already known to be as long as the word is that word; the fixed length lets
// the compiler compare in place rather than call memcmp.
template <std::size_t N>
bool is(std::string_view name, const char (&word)[N]) {
    return std::memcmp(name.data(), word, N - 1) == 0;
}

// Null and the empty text stand for a member left out.
bool isUnset(element value) {
    std::string_view text;
    return value.is_null() || (value.get_string().get(text) == simdjson::SUCCESS && text.empty());
}

// leadingInt, with the short digit texts and the integers a reply mostly sends read in place.
std::int32_t readInt(element value) {
    const auto type = value.type();
    if (type == simdjson::dom::element_type::INT64) {
        constexpr std::int64_t MIN = std::numeric_limits<std::int32_t>::min();
        constexpr std::int64_t MAX = std::numeric_limits<std::int32_t>::max();
        return static_cast<std::int32_t>(
            std::clamp<std::int64_t>(value.get_int64().value_unsafe(), MIN, MAX));
    }
    if (type != simdjson::dom::element_type::STRING) {
        return leadingInt(value);
    }
    const std::string_view text = value.get_string().value_unsafe();
    constexpr std::size_t SAFE_DIGITS = 9;  // any nine digits fit 32 bits
    if (text.empty() || text.size() > SAFE_DIGITS) {
        return leadingInt(text);
    }
    std::int32_t result = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return leadingInt(text);
        }
        result = result * 10 + (c - '0');
    }
    return result;
}

// A missing time is second 0; a present one without digits is no valid time.
DateTime readTime(std::optional<element> value) {
    if (!value) {
        return DateTime::fromUnixSeconds(0);
    }
    if (value->type() == simdjson::dom::element_type::INT64) {
        return DateTime::fromUnixSeconds(value->get_int64().value_unsafe());
    }
    auto seconds = leadingDigits(*value);
    return seconds ? DateTime::fromUnixSeconds(*seconds) : DateTime::invalid();
}

// The games of one set, its three members found in one pass (a name sent twice counts with
// its last value): a reply has thousands of sets.
MatchSet readSet(element item) {
    std::array<std::optional<element>, 3> found;
    simdjson::dom::object members;
    if (item.get_object().get(members) == simdjson::SUCCESS) {
        for (auto [key, value] : members) {
            if (key.size() == 1 && (key[0] == 'a' || key[0] == 'b')) {
                found[key[0] == 'a' ? 0 : 1] = value;
            } else if (key.size() == 4 && is(key, "time")) {
                found[2] = value;
            }
        }
    }
    // Null and the empty text read 0 as every other text without digits does.
    auto intAt = [&found](std::size_t index) { return found[index] ? readInt(*found[index]) : 0; };
    return {intAt(0), intAt(1), intAt(2)};
}

// The three texts of a player in one pass over its members (a name sent twice counts with its
// last value); a missing or unusable one reads "?".
void readPlayerNames(element object, Player& player) {
    std::array<std::optional<element>, 3> found;
    simdjson::dom::object members;
    if (object.get_object().get(members) == simdjson::SUCCESS) {
        for (auto [key, value] : members) {
            if (key.size() == 8 && is(key, "forename")) {
                found[0] = value;
            } else if (key.size() == 7 && is(key, "surname")) {
                found[1] = value;
            } else if (key.size() == 7 && is(key, "country")) {
                found[2] = value;
            }
        }
    }
    std::array<std::optional<std::string>*, 3> fields{&player.forename, &player.surname,
                                                      &player.country};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::string_view text;
        if (!found[i] || isUnset(*found[i])) {
            fields[i]->emplace("?");
        } else if (found[i]->get_string().get(text) == simdjson::SUCCESS) {
            fields[i]->emplace(text);
        } else {
            fields[i]->emplace(textForm(*found[i]));
        }
    }
}

// False for the text "0", a number equal to 0 and false; true for any other present value.
bool readFollows(element value) {
    switch (value.type()) {
        case simdjson::dom::element_type::STRING:
            return value.get_string().value_unsafe() != "0";
        case simdjson::dom::element_type::INT64:
            return value.get_int64().value_unsafe() != 0;
        case simdjson::dom::element_type::UINT64:
            return value.get_uint64().value_unsafe() != 0;
        case simdjson::dom::element_type::DOUBLE:
            return value.get_double().value_unsafe() != 0;
        case simdjson::dom::element_type::BOOL:
            return value.get_bool().value_unsafe();
        default:
            return true;
    }
}

enum class MatchMember { Status, Time, Follows, PointsA, PointsB, Players, Sets, Messages, Other };

// The member a name stands for, by its length first: a reply holds some thousand matches of
// eight members each.
MatchMember matchMemberOf(std::string_view name) {
    switch (name.size()) {
        case 3:
            return is(name, "ptA") ? MatchMember::PointsA
                                   : (is(name, "ptB") ? MatchMember::PointsB : MatchMember::Other);
        case 4:
            return is(name, "time") ? MatchMember::Time
                                    : (is(name, "sets") ? MatchMember::Sets : MatchMember::Other);
        case 6:
            return is(name, "status") ? MatchMember::Status : MatchMember::Other;
        case 7:
            return is(name, "follows")
                       ? MatchMember::Follows
                       : (is(name, "players") ? MatchMember::Players : MatchMember::Other);
        case 8:
            return is(name, "messages") ? MatchMember::Messages : MatchMember::Other;
        default:
            return MatchMember::Other;
    }
}

// A map member present in the reply at all, whatever its value.
std::optional<element> mapMember(element root, std::string_view name) {
    if (!root.is_object()) {
        return std::nullopt;
    }
    return lastMember(root.get_object().value_unsafe(), name);
}

// The number of members of an object (0 for anything else); simdjson's own count saturates
// for huge objects, and then the members are counted one by one.
std::size_t objectSize(element map) {
    constexpr std::size_t SATURATED = 0xFFFFFF;
    simdjson::dom::object object;
    if (map.get_object().get(object) != simdjson::SUCCESS) {
        return 0;
    }
    if (object.size() < SATURATED) {
        return object.size();
    }
    std::size_t count = 0;
    for ([[maybe_unused]] auto member : object) {
        ++count;
    }
    return count;
}

// Reads every entry of a map into the next record of one block made for all of them; a key
// sent twice leaves its earlier record unused in the block and takes the later one.
template <typename Table, typename F>
void forEachEntry(element map, Table& table, F&& read) {
    using Record = typename decltype(table.block)::element_type;
    const std::size_t count = objectSize(map);
    // Default-initialised, not value-initialised: every record's members have their own
    // initialisers, and zeroing the block first would only be written over.
    table.block = std::make_shared_for_overwrite<Record[]>(count);
    simdjson::dom::object object;
    if (map.get_object().get(object) != simdjson::SUCCESS) {
        return;
    }
    table.index.reserve(count);
    std::size_t next = 0;
    for (auto [key, value] : object) {
        Record& record = table.block[next++];
        read(key, value, record);
    }
}

[[noreturn]] void missingTable(const char* what) {
    throw std::runtime_error(std::string("Schedule refers to ") + what +
                             " but no reply has supplied that table");
}

}  // namespace

std::string ScheduleModel::modeOf(const RequestData& data) {
    const auto* mode = std::get_if<std::string>(&data);
    return mode ? *mode : std::string(SCHEDULE);
}

std::optional<std::string> ScheduleModel::getUrl(const RequestData& data) {
    return apiUrl("getschedule", {std::to_string(getLastRefresh()), Environment::language(),
                                  std::to_string(getTime()), pathSegment(modeOf(data))});
}

std::optional<std::string> ScheduleModel::getCacheKey(const RequestData& data) {
    return CACHE_PREFIX + modeOf(data);
}

void ScheduleModel::readSequences(element map, Table<Sequence>& table) {
    forEachEntry(map, table, [&](std::string_view key, element value, Sequence& sequence) {
        sequence.id = key;
        sequence.date = readTime(isUnset(value) ? std::nullopt : std::optional<element>(value));
        table.index.insertOrAssign(sequence.id, &sequence);
    });
}

void ScheduleModel::readPlayers(element map, Table<Player>& table) {
    forEachEntry(map, table, [&](std::string_view key, element value, Player& player) {
        player.id.emplace(key);
        readPlayerNames(value, player);
        table.index.insertOrAssign(*player.id, &player);
    });
}

// Inlined into the member loop: its call cost showed in profiles, some thousand matches of
// eight members each.
[[gnu::always_inline]] inline void ScheduleModel::readMatchMember(std::string_view name,
                                                                  std::optional<element> value,
                                                                  const TableView& tables,
                                                                  Match& match,
                                                                  std::string& scratch) {
    const MatchMember member = matchMemberOf(name);
    if (member == MatchMember::Status) {
        match.status = value ? readInt(*value) : 0;
    } else if (member == MatchMember::Time) {
        match.time = readTime(value);
    } else if (member == MatchMember::Follows) {
        match.follows = value && readFollows(*value);
    } else if (member == MatchMember::PointsA || member == MatchMember::PointsB) {
        std::string& points = member == MatchMember::PointsA ? match.ptA : match.ptB;
        if (!value) {
            points = "0";
        } else if (value->is_string()) {
            points.assign(value->get_string().value_unsafe());
        } else {
            points = textForm(*value);
        }
    } else if (member == MatchMember::Players) {
        match.players.clear();
        simdjson::dom::array array;
        if (!value || value->get_array().get(array) != simdjson::SUCCESS) {
            return;
        }
        if (array.size() > 0 && !tables.players) {
            missingTable("players");
        }
        match.players.reserve(array.size());
        for (auto ref : array) {
            if (Player* player = tables.players->find(keyOf(ref, scratch))) {
                match.players.push_back(tables.players->share(player));
            }
        }
    } else if (member == MatchMember::Sets) {
        match.sets.clear();
        simdjson::dom::array array;
        if (!value || value->get_array().get(array) != simdjson::SUCCESS) {
            return;
        }
        match.sets.reserve(array.size());
        for (auto item : array) {
            match.sets.push_back(readSet(item));
        }
    } else if (member == MatchMember::Messages) {
        match.messages.clear();
        simdjson::dom::array array;
        if (!value || value->get_array().get(array) != simdjson::SUCCESS) {
            return;
        }
        match.messages.reserve(array.size());
        for (auto message : array) {
            if (message.is_string()) {
                match.messages.emplace_back(message.get_string().value_unsafe());
            } else {
                match.messages.push_back(textForm(message));
            }
        }
    }
}

void ScheduleModel::readMatches(element map, const TableView& tables, Table<Match>& table) {
    std::string scratch;
    forEachEntry(map, table, [&](std::string_view key, element value, Match& match) {
        match.id = key;
        simdjson::dom::object members;
        if (value.get_object().get(members) == simdjson::SUCCESS) {
            // One pass over the members: a match is read some thousand times per reply.
            for (auto [name, member] : members) {
                readMatchMember(name,
                                isUnset(member) ? std::nullopt : std::optional<element>(member),
                                tables, match, scratch);
            }
        }
        table.index.insertOrAssign(match.id, &match);
    });
}

void ScheduleModel::readCourts(element map, Table<Court>& table) {
    forEachEntry(map, table, [&](std::string_view key, element value, Court& court) {
        court.id = key;
        court.name = value.is_null() ? std::string() : textForm(value);
        table.index.insertOrAssign(court.id, &court);
    });
}

ScheduleDayPtr ScheduleModel::readDay(element dayObject, const TableView& tables) {
    std::string scratch;
    auto sequenceRef = getObjField(dayObject, "sequence");
    if (!sequenceRef) {
        return nullptr;
    }
    if (!tables.sequences) {
        missingTable("a day of play");
    }
    Sequence* sequence = tables.sequences->find(keyOf(*sequenceRef, scratch));
    if (!sequence) {
        return nullptr;
    }
    auto day = std::make_shared<ScheduleDay>();
    day->sequence = tables.sequences->share(sequence);
    auto entries = getObjField(dayObject, "courts", FieldType::Array);
    if (!entries) {
        return day;
    }
    const auto courts = entries->get_array().value_unsafe();
    day->courts.reserve(courts.size());
    for (auto entry : courts) {
        auto courtRef = getObjField(entry, "id");
        if (!courtRef) {
            continue;
        }
        if (!tables.courts) {
            missingTable("a court");
        }
        const Court* known = tables.courts->find(keyOf(*courtRef, scratch));
        if (!known) {
            continue;
        }
        auto court = std::make_shared<Court>();
        court->id = known->id;
        court->name = known->name;
        court->time = readTime(getObjField(entry, "time"));
        if (auto matches = getObjField(entry, "matches", FieldType::Array)) {
            auto array = matches->get_array().value_unsafe();
            if (array.size() > 0 && !tables.matches) {
                missingTable("matches");
            }
            court->matches.reserve(array.size());
            for (auto ref : array) {
                if (Match* match = tables.matches->find(keyOf(ref, scratch))) {
                    court->matches.push_back(tables.matches->share(match));
                }
            }
        }
        day->courts.push_back(std::move(court));
    }
    return day;
}

SchedulePtr ScheduleModel::parse(const std::string& text) {
    auto root = parseJson(text);
    // Built aside and taken over only at the end, so a rejected reply changes nothing.
    Tables fresh;
    auto pick = [](const auto& mine, const auto& old) {
        return mine ? &*mine : (old ? &*old : nullptr);
    };
    TableView tables;
    if (auto map = mapMember(root, "sequence_map")) {
        readSequences(*map, fresh.sequences.emplace());
    }
    tables.sequences = pick(fresh.sequences, mTables.sequences);
    if (auto map = mapMember(root, "player_map")) {
        readPlayers(*map, fresh.players.emplace());
    }
    tables.players = pick(fresh.players, mTables.players);
    if (auto map = mapMember(root, "match_map")) {
        Table<Match> matches;
        readMatches(*map, tables, matches);
        fresh.matches = std::move(matches);
    }
    tables.matches = pick(fresh.matches, mTables.matches);
    if (auto map = mapMember(root, "court_map")) {
        readCourts(*map, fresh.courts.emplace());
    }
    tables.courts = pick(fresh.courts, mTables.courts);
    auto schedule = std::make_shared<Schedule>();
    if (auto days = getObjField(root, "days", FieldType::Array)) {
        const auto array = days->get_array().value_unsafe();
        schedule->days.reserve(array.size());
        for (auto dayObject : array) {
            if (auto day = readDay(dayObject, tables)) {
                schedule->days.push_back(std::move(day));
            }
        }
    }
    if (fresh.sequences) {
        mTables.sequences = std::move(fresh.sequences);
    }
    if (fresh.players) {
        mTables.players = std::move(fresh.players);
    }
    if (fresh.matches) {
        mTables.matches = std::move(fresh.matches);
    }
    if (fresh.courts) {
        mTables.courts = std::move(fresh.courts);
    }
    mSchedule = schedule;
    return schedule;
}

}  // namespace app
