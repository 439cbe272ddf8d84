#include "models/ScheduleModel.h"

#include <array>
#include <stdexcept>

#include "managers/Environment.h"
#include "models/ApiUrl.h"
#include "tools/ObjField.h"

namespace app {

namespace {

using simdjson::dom::element;

// The text a reference is looked up by; strings are borrowed, other values written out.
std::string_view keyOf(element value, std::string& scratch) {
    if (value.is_string()) {
        return value.get_string().value_unsafe();
    }
    scratch = textForm(value);
    return scratch;
}

// A missing time is second 0; a present one without digits is no valid time.
DateTime readTime(std::optional<element> value) {
    if (!value) {
        return DateTime::fromUnixSeconds(0);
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
            const int index = key == "a" ? 0 : key == "b" ? 1 : key == "time" ? 2 : -1;
            if (index >= 0) {
                found[static_cast<std::size_t>(index)] = value;
            }
        }
    }
    auto intAt = [&found](std::size_t index) {
        auto usable = found[index] ? usableField(*found[index], FieldType::Any) : std::nullopt;
        return usable ? leadingInt(*usable) : 0;
    };
    return {intAt(0), intAt(1), intAt(2)};
}

// The three texts of a player in one pass over its members (a name sent twice counts with its
// last value); a missing or unusable one reads "?".
void readPlayerNames(element object, Player& player) {
    std::array<std::optional<element>, 3> found;
    simdjson::dom::object members;
    if (object.get_object().get(members) == simdjson::SUCCESS) {
        for (auto [key, value] : members) {
            const int index = key == "forename"  ? 0
                              : key == "surname" ? 1
                              : key == "country" ? 2
                                                 : -1;
            if (index >= 0) {
                found[static_cast<std::size_t>(index)] = value;
            }
        }
    }
    std::array<std::optional<std::string>*, 3> fields{&player.forename, &player.surname,
                                                      &player.country};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        auto usable = found[i] ? usableField(*found[i], FieldType::Any) : std::nullopt;
        if (!usable) {
            *fields[i] = "?";
        } else if (usable->is_string()) {
            *fields[i] = std::string(usable->get_string().value_unsafe());
        } else {
            *fields[i] = textForm(*usable);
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
            return name == "ptA" ? MatchMember::PointsA
                                 : (name == "ptB" ? MatchMember::PointsB : MatchMember::Other);
        case 4:
            return name == "time" ? MatchMember::Time
                                  : (name == "sets" ? MatchMember::Sets : MatchMember::Other);
        case 6:
            return name == "status" ? MatchMember::Status : MatchMember::Other;
        case 7:
            return name == "follows"
                       ? MatchMember::Follows
                       : (name == "players" ? MatchMember::Players : MatchMember::Other);
        case 8:
            return name == "messages" ? MatchMember::Messages : MatchMember::Other;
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

template <typename Table, typename F>
void forEachEntry(element map, Table& table, F&& read) {
    simdjson::dom::object object;
    if (map.get_object().get(object) != simdjson::SUCCESS) {
        return;
    }
    table.reserve(object.size());
    for (auto [key, value] : object) {
        read(key, value);
    }
}

template <typename T>
std::shared_ptr<T> find(const KeyTable<T>& table, std::string_view key) {
    const auto* found = table.find(key);
    return found ? *found : nullptr;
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
    forEachEntry(map, table, [&](std::string_view key, element value) {
        auto sequence = std::make_shared<Sequence>();
        sequence->id = key;
        const bool missing =
            value.is_null() || (value.is_string() && value.get_string().value_unsafe().empty());
        sequence->date = readTime(missing ? std::nullopt : std::optional<element>(value));
        const std::string_view id = sequence->id;
        table.insertOrAssign(id, std::move(sequence));
    });
}

void ScheduleModel::readPlayers(element map, Table<Player>& table) {
    // One block for every player of the reply; each shared pointer keeps the block alive.
    auto block = std::make_shared<std::vector<Player>>(objectSize(map));
    std::size_t next = 0;
    forEachEntry(map, table, [&](std::string_view key, element value) {
        Player& player = (*block)[next++];
        player.id = std::string(key);
        readPlayerNames(value, player);
        table.insertOrAssign(*player.id, std::shared_ptr<Player>(block, &player));
    });
}

void ScheduleModel::readMatches(element map, const TableView& tables, Table<Match>& table) {
    std::string scratch;
    // One block for every match of the reply, as for the players.
    auto block = std::make_shared<std::vector<Match>>(objectSize(map));
    std::size_t next = 0;
    forEachEntry(map, table, [&](std::string_view key, element value) {
        Match* match = &(*block)[next++];
        match->id = key;
        simdjson::dom::object members;
        if (value.get_object().get(members) == simdjson::SUCCESS) {
            // One pass over the members: a match is read some thousand times per reply.
            for (auto [name, member] : members) {
                const bool missing =
                    member.is_null() ||
                    (member.is_string() && member.get_string().value_unsafe().empty());
                readMatchMember(name, missing ? std::nullopt : std::optional<element>(member),
                                tables, *match, scratch);
            }
        }
        table.insertOrAssign(match->id, std::shared_ptr<Match>(block, match));
    });
}

void ScheduleModel::readMatchMember(std::string_view name, std::optional<element> value,
                                    const TableView& tables, Match& match, std::string& scratch) {
    const MatchMember member = matchMemberOf(name);
    if (member == MatchMember::Status) {
        match.status = value ? leadingInt(*value) : 0;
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
            if (auto player = find<Player>(*tables.players, keyOf(ref, scratch))) {
                match.players.push_back(std::move(player));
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
            match.messages.push_back(textForm(message));
        }
    }
}

void ScheduleModel::readCourts(element map, Table<Court>& table) {
    forEachEntry(map, table, [&](std::string_view key, element value) {
        auto court = std::make_shared<Court>();
        court->id = key;
        court->name = value.is_null() ? std::string() : textForm(value);
        const std::string_view id = court->id;
        table.insertOrAssign(id, std::move(court));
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
    auto sequence = find<Sequence>(*tables.sequences, keyOf(*sequenceRef, scratch));
    if (!sequence) {
        return nullptr;
    }
    auto day = std::make_shared<ScheduleDay>();
    day->sequence = std::move(sequence);
    auto entries = getObjField(dayObject, "courts", FieldType::Array);
    if (!entries) {
        return day;
    }
    const auto courts = entries->get_array().value_unsafe();
    for (auto entry : courts) {
        auto courtRef = getObjField(entry, "id");
        if (!courtRef) {
            continue;
        }
        if (!tables.courts) {
            missingTable("a court");
        }
        auto known = find<Court>(*tables.courts, keyOf(*courtRef, scratch));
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
                if (auto match = find<Match>(*tables.matches, keyOf(ref, scratch))) {
                    court->matches.push_back(std::move(match));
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
