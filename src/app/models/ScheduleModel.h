#pragma once

#include <simdjson.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "SingleInstance.h"
#include "models/KeyTable.h"
#include "models/TypedModel.h"
#include "models/vo/Schedule.h"

namespace app {

// The order of play and the live scores. The reply sends players, matches, courts and days of
// play once each in lookup maps; a map a reply leaves out keeps the table of an earlier reply
// (of either mode, since both share this one model).
class ScheduleModel : public TypedModel<SchedulePtr>, public SingleInstance<ScheduleModel> {
public:
    static constexpr const char* SCHEDULE = "schedule";
    static constexpr const char* SCORES = "scores";
    static constexpr const char* CACHE_PREFIX = "schedule_";

    explicit ScheduleModel(Token) {}

    // The schedule of the last successful parse, or null before the first.
    const SchedulePtr& schedule() const { return mSchedule; }

    // Parses a reply and, when it is usable, takes its tables and schedule. Throws
    // std::runtime_error when the text is not JSON or needs a table that no reply supplied;
    // nothing changes then.
    SchedulePtr parse(const std::string& text) override;

protected:
    std::optional<std::string> getUrl(const RequestData& data) override;
    std::optional<std::string> getCacheKey(const RequestData& data) override;
    // The schedule screen tells how old its copy is.
    bool keepsReceivedTime() const override { return true; }

private:
    // The records of one map of a reply live in one block; the index holds plain pointers
    // into it, and every record handed out shares the block's ownership.
    template <typename T>
    struct Table {
        KeyTable<T, T*> index;
        std::shared_ptr<T[]> block;

        // The record of that key, or nullptr.
        T* find(std::string_view key) const {
            auto* const* found = index.find(key);
            return found ? *found : nullptr;
        }
        std::shared_ptr<T> share(T* record) const { return std::shared_ptr<T>(block, record); }
    };
    struct Tables {
        std::optional<Table<Sequence>> sequences;
        std::optional<Table<Player>> players;
        std::optional<Table<Match>> matches;
        std::optional<Table<Court>> courts;
    };
    // The tables a reply resolves against: its own where it sent one, else the earlier ones.
    struct TableView {
        const Table<Sequence>* sequences = nullptr;
        const Table<Player>* players = nullptr;
        const Table<Match>* matches = nullptr;
        const Table<Court>* courts = nullptr;
    };

    static std::string modeOf(const RequestData& data);
    static void readSequences(simdjson::dom::element map, Table<Sequence>& table);
    static void readPlayers(simdjson::dom::element map, Table<Player>& table);
    static void readMatches(simdjson::dom::element map, const TableView& tables,
                            Table<Match>& table);
    static void readMatchMember(std::string_view name, std::optional<simdjson::dom::element> value,
                                const TableView& tables, Match& match, std::string& scratch);
    static void readCourts(simdjson::dom::element map, Table<Court>& table);
    static ScheduleDayPtr readDay(simdjson::dom::element day, const TableView& tables);

    Tables mTables;
    SchedulePtr mSchedule;
};

}  // namespace app
