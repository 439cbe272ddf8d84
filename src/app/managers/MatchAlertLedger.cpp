/*
 * Decides which status changes of a watched match are announced and keeps the answers in a JSON
 * file across restarts. observe() compares a reply with the stored record, marks what it returns
 * as announced and sets mDirty; save() later writes all records at once. Reading is lazy: every
 * lookup goes through ensureLoaded(). As only observe() sets mDirty, and it looks up first, save()
 * never writes before the stored list was looked for.
 */
#include "managers/MatchAlertLedger.h"

#include <simdjson.h>

#include <algorithm>

#include "Log.h"
#include "managers/Environment.h"
#include "managers/Storage.h"
#include "models/vo/Match.h"
#include "tools/jsonQuoted.h"

namespace app {

namespace {

// A missing or non-integer field gives 0, and other values are clamped, so a stored -3 also
// becomes 0 and the cast keeps the value.
std::int32_t statusOf(simdjson::dom::element record, std::string_view name) {
    std::int64_t value = 0;
    if (record[name].get_int64().get(value) != simdjson::SUCCESS) {
        return 0;
    }
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, Match::STATUS_COMPLETED));
}

bool flag(simdjson::dom::element record, std::string_view name) {
    bool value = false;
    return record[name].get_bool().get(value) == simdjson::SUCCESS && value;
}

}  // namespace

// The pointer leads into mRecords, so adding or erasing a record invalidates it.
MatchAlertLedger::Record* MatchAlertLedger::find(std::string_view matchId) const {
    ensureLoaded();
    const auto it = std::find_if(mRecords.begin(), mRecords.end(),
                                 [matchId](const Record& r) { return r.matchId == matchId; });
    return it == mRecords.end() ? nullptr : &*it;
}

bool MatchAlertLedger::wasAnnounced(std::string_view matchId, Change change) const {
    const Record* record = find(matchId);
    if (!record) {
        return false;
    }
    // Change::None ends in false, even for a known match.
    return change == Change::Live ? record->announcedLive
                                  : change == Change::Finished && record->announcedFinished;
}

std::size_t MatchAlertLedger::size() const {
    ensureLoaded();
    return mRecords.size();
}

MatchAlertLedger::Change MatchAlertLedger::observe(const std::string& matchId,
                                                   const std::vector<std::string>& players,
                                                   std::int32_t status) {
    Record* record = find(matchId);
    // Order counts: the same two keys swapped are other players, and the fresh record also clears
    // both announced flags.
    if (!record || record->players != players) {
        // A new match, or one the backend gave other players: what was seen of it says
        // nothing about these players, so this reply only sets where it stands.
        if (record) {
            *record = Record{matchId, players, status, status};
        } else {
            // The front is the record added first, not the one seen least recently, since an
            // update keeps its place.
            if (mRecords.size() >= MAX_MATCHES) {
                mRecords.erase(mRecords.begin());
            }
            mRecords.push_back({matchId, players, status, status});
        }
        mDirty = true;
        return Change::None;
    }
    const std::int32_t previous = record->status;
    Change change = Change::None;
    // Live needs a direct step from scheduled, while finished may follow any earlier state. The
    // peak absorbs corrections: scheduled, live, scheduled, live announces only the first live,
    // because the peak is already live at the second.
    if (status == Match::STATUS_LIVE && previous == Match::STATUS_SCHEDULED &&
        record->peak < Match::STATUS_LIVE && !record->announcedLive) {
        change = Change::Live;
        record->announcedLive = true;
    } else if (status == Match::STATUS_COMPLETED && previous != Match::STATUS_COMPLETED &&
               record->peak < Match::STATUS_COMPLETED && !record->announcedFinished) {
        change = Change::Finished;
        record->announcedFinished = true;
    }
    if (previous != status || change != Change::None) {
        record->status = status;
        record->peak = std::max(record->peak, status);
        mDirty = true;
    }
    return change;
}

void MatchAlertLedger::save() {
    if (!mDirty) {
        return;
    }
    mDirty = false;
    std::string text = "{\"matches\":[";
    for (std::size_t i = 0; i < mRecords.size(); ++i) {
        const Record& r = mRecords[i];
        // The field names have to match those load() reads back.
        text += i == 0 ? "{" : ",{";
        text += "\"id\":" + jsonQuoted(r.matchId) + ",\"players\":[";
        for (std::size_t p = 0; p < r.players.size(); ++p) {
            text += (p == 0 ? "" : ",") + jsonQuoted(r.players[p]);
        }
        text += "],\"status\":" + std::to_string(r.status);
        text += ",\"peak\":" + std::to_string(r.peak);
        text += std::string(",\"live\":") + (r.announcedLive ? "true" : "false");
        text += std::string(",\"finished\":") + (r.announcedFinished ? "true" : "false") + "}";
    }
    text += "]}";
    if (!Storage::add(STORAGE_KEY, text)) {
        Log::error("Announced matches could not be stored", this);
    }
}

void MatchAlertLedger::ensureLoaded() const {
    // Set before loading, so a missing or damaged file is tried once and not at every lookup.
    if (!mLoaded) {
        mLoaded = true;
        load();
    }
}

void MatchAlertLedger::load() const {
    auto* platform = &Environment::platform();
    const std::string path = Storage::pathFor(STORAGE_KEY);
    if (!platform || !platform->files || !platform->files->exists(path)) {
        return;
    }
    // The size is checked before reading: a negative one, or one above 262144 bytes, ends in the
    // error branch below.
    const auto size = platform->files->fileSize(path);
    const auto text = size >= 0 && static_cast<std::size_t>(size) <= MAX_FILE_BYTES
                          ? Storage::load(STORAGE_KEY)
                          : std::nullopt;
    // Owns the memory that the string views below point into, so it has to outlive the loop;
    // records keep copies.
    simdjson::dom::parser parser;
    simdjson::dom::array matches;
    if (!text || parser.parse(text->data(), text->size())["matches"].get_array().get(matches) !=
                     simdjson::SUCCESS) {
        // Without it an alert may come twice, which is better than none at all.
        Log::error("Announced matches file is damaged: starting afresh", this);
        return;
    }
    for (simdjson::dom::element match : matches) {
        std::string_view id;
        simdjson::dom::array players;
        // Skips just this entry; the others still load.
        if (match["id"].get_string().get(id) != simdjson::SUCCESS || id.empty() ||
            match["players"].get_array().get(players) != simdjson::SUCCESS) {
            continue;
        }
        Record record{std::string(id),           {},
                      statusOf(match, "status"), statusOf(match, "peak"),
                      flag(match, "live"),       flag(match, "finished")};
        for (simdjson::dom::element player : players) {
            std::string_view key;
            if (player.get_string().get(key) == simdjson::SUCCESS) {
                record.players.emplace_back(key);
            }
        }
        // Trims from the front as observe() does: of 402 usable entries the last 400 remain.
        if (mRecords.size() >= MAX_MATCHES) {
            mRecords.erase(mRecords.begin());
        }
        mRecords.push_back(std::move(record));
    }
}

}  // namespace app
