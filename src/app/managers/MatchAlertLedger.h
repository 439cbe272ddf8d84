#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "SingleInstance.h"

namespace app {

// What the favourite alerts (beyond what the backend describes) have seen and said, kept on
// the device: for each watched match its players and the states it was seen in, and which
// changes were announced. So a restart, a reload or an old copy never announces a change
// twice, and a match whose players change or that a correction sets back announces nothing.
class MatchAlertLedger : public SingleInstance<MatchAlertLedger> {
public:
    enum class Change : std::uint8_t { None, Live, Finished };

    static constexpr const char* STORAGE_KEY = "favourite_alerts";
    // Far more matches than a tournament has; the oldest go first beyond it.
    static constexpr std::size_t MAX_MATCHES = 400;
    static constexpr std::size_t MAX_FILE_BYTES = 256 * 1024;

    explicit MatchAlertLedger(Token) {}

    // Takes the state a fresh reply shows for a watched match (its players' keys in order)
    // and answers the change to announce, if any; what it answers counts as announced.
    Change observe(const std::string& matchId, const std::vector<std::string>& players,
                   std::int32_t status);
    // Writes what changed since the last save; one file write for a whole reply.
    void save();

    bool wasAnnounced(std::string_view matchId, Change change) const;
    std::size_t size() const;

private:
    struct Record {
        std::string matchId;
        std::vector<std::string> players;
        std::int32_t status = 0;
        std::int32_t peak = 0;  // the furthest state ever seen: a correction never goes back
        bool announcedLive = false;
        bool announcedFinished = false;
    };

    void ensureLoaded() const;
    void load() const;
    Record* find(std::string_view matchId) const;

    mutable bool mLoaded = false;
    mutable std::vector<Record> mRecords;  // oldest first
    bool mDirty = false;
};

}  // namespace app
