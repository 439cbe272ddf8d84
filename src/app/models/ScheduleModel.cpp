#include "models/ScheduleModel.h"

#include <array>
#include <stdexcept>

#include "managers/Environment.h"
#include "models/ApiUrl.h"
#include "models/MemberNames.h"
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

enum SetMember { SET_A, SET_B, SET_TIME };
const MemberNames SET_MEMBERS{"a", "b", "time"};

// The games of one set, its three members found in one pass: a reply has thousands of sets.
MatchSet readSet(element item) {
    std::array<std::optional<element>, 3> found;
    SET_MEMBERS.collect(item, found);
    auto intAt = [&](SetMember member) {
        auto value = found[member] ? usableField(*found[member], FieldType::Any) : std::nullopt;
        return value ? leadingInt(*value) : 0;
    };
    return {intAt(SET_A), intAt(SET_B), intAt(SET_TIME)};
}

std::string readText(element object, std::string_view field, std::string_view fallback) {
    auto value = getObjField(object, field);
    return value ? textForm(*value) : std::string(fallback);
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

// A map member present in the reply at all, whatever its value.
std::optional<element> mapMember(element root, std::string_view name) {
    if (!root.is_object()) {
        return std::nullopt;
    }
    return lastMember(root.get_object().value_unsafe(), name);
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
std::shared_ptr<T> find(const auto& table, std::string_view key) {
    auto it = table.find(key);
    return it == table.end() ? nullptr : it->second;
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
        table.insert_or_assign(std::string(key), std::move(sequence));
    });
}

void ScheduleModel::readPlayers(element map, Table<Player>& table) {
    forEachEntry(map, table, [&](std::string_view key, element value) {
        auto player = std::make_shared<Player>();
        player->id = std::string(key);
        player->forename = readText(value, "forename", "?");
        player->surname = readText(value, "surname", "?");
        player->country = readText(value, "country", "?");
        table.insert_or_assign(std::string(key), std::move(player));
    });
}

void ScheduleModel::readMatches(element map, const TableView& tables, Table<Match>& table) {
    std::string scratch;
    forEachEntry(map, table, [&](std::string_view key, element value) {
        auto match = std::make_shared<Match>();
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
        table.insert_or_assign(std::string(key), std::move(match));
    });
}

void ScheduleModel::readMatchMember(std::string_view name, std::optional<element> value,
                                    const TableView& tables, Match& match, std::string& scratch) {
    if (name == "status") {
        match.status = value ? leadingInt(*value) : 0;
    } else if (name == "time") {
        match.time = readTime(value);
    } else if (name == "follows") {
        match.follows = value && readFollows(*value);
    } else if (name == "ptA") {
        match.ptA = value ? textForm(*value) : "0";
    } else if (name == "ptB") {
        match.ptB = value ? textForm(*value) : "0";
    } else if (name == "players") {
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
    } else if (name == "sets") {
        match.sets.clear();
        simdjson::dom::array array;
        if (!value || value->get_array().get(array) != simdjson::SUCCESS) {
            return;
        }
        match.sets.reserve(array.size());
        for (auto item : array) {
            match.sets.push_back(readSet(item));
        }
    } else if (name == "messages") {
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
        table.insert_or_assign(std::string(key), std::move(court));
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
