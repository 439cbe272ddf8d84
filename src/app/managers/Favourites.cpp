/*
 * Keeps the followed players as a list in memory, backed by a JSON file that is read on first
 * access. add() and remove() alter the list and then call changed(), which writes the whole list
 * and tells the listeners. Loading and adding hold to the same rules: an id is not empty, has at
 * most MAX_ID_BYTES bytes and occurs once, and the list never exceeds MAX_FAVOURITES.
 */
#include "managers/Favourites.h"

#include <simdjson.h>

#include <algorithm>

#include "Log.h"
#include "managers/Environment.h"
#include "managers/Storage.h"
#include "tools/jsonQuoted.h"

namespace app {

namespace {

// A missing member and one that is not a string both give an empty text. load() drops an entry
// with an empty id but keeps one with empty names.
std::string textOf(simdjson::dom::element entry, std::string_view name) {
    std::string_view value;
    if (entry[name].get_string().get(value) != simdjson::SUCCESS) {
        return {};
    }
    return std::string(value);
}

}  // namespace

std::string Favourites::keyOf(const Player& player) {
    // An empty API name counts as none, so that the schedule key can still serve.
    if (player.apiName && !player.apiName->empty()) {
        return *player.apiName;
    }
    return player.id.value_or("");
}

// The reference is to the live list: add() and remove() can invalidate its iterators, so copy it
// before changing favourites in a loop.
const std::vector<Favourites::Entry>& Favourites::entries() const {
    ensureLoaded();
    return mEntries;
}

bool Favourites::contains(std::string_view id) const {
    if (id.empty()) {
        return false;
    }
    ensureLoaded();
    return std::any_of(mEntries.begin(), mEntries.end(),
                       [id](const Entry& entry) { return entry.id == id; });
}

bool Favourites::add(const Player& player) {
    const std::string id = keyOf(player);
    // contains() also loads the file, so the new entry joins the stored ones instead of replacing
    // them.
    if (id.empty() || id.size() > MAX_ID_BYTES || contains(id)) {
        return false;
    }
    if (isFull()) {
        Log::info("Favourites are full", this);
        return false;
    }
    mEntries.push_back({id, player.forename.value_or(""), player.surname.value_or(""),
                        player.country.value_or("")});
    changed();
    return true;
}

void Favourites::remove(std::string_view id) {
    ensureLoaded();
    const auto before = mEntries.size();
    std::erase_if(mEntries, [id](const Entry& entry) { return entry.id == id; });
    // Removing an id that is not in the list neither writes the file nor raises the event.
    if (mEntries.size() != before) {
        changed();
    }
}

bool Favourites::toggle(const Player& player) {
    const std::string id = keyOf(player);
    if (contains(id)) {
        remove(id);
        return false;
    }
    // add() may turn her down, for want of a key or of room; the false it returns is then still
    // her true state.
    return add(player);
}

void Favourites::changed() {
    // Listeners are told even when saving fails, because the list in memory has changed either
    // way.
    save();
    dispatchEventWith(EVENT_CHANGE);
}

void Favourites::ensureLoaded() const {
    if (!mLoaded) {
        // Set first, so that a file that cannot be used is not read again at each access. It stays
        // as it is until the next change writes over it.
        mLoaded = true;
        load();
    }
}

void Favourites::load() const {
    auto* platform = &Environment::platform();
    const std::string path = Storage::pathFor(STORAGE_KEY);
    if (!platform || !platform->files || !platform->files->exists(path)) {
        return;
    }
    const auto size = platform->files->fileSize(path);
    // The negative size is tested before the cast, which would turn it into a huge number. 262144
    // bytes still pass, one more does not.
    if (size < 0 || static_cast<std::size_t>(size) > MAX_FILE_BYTES) {
        Log::error("Favourites file is damaged (" + std::to_string(size) + " bytes): none kept",
                   this);
        return;
    }
    const auto text = Storage::load(STORAGE_KEY);
    // The parser must outlive the loop below, since the array and its elements point into its
    // memory.
    simdjson::dom::parser parser;
    simdjson::dom::array players;
    if (!text || parser.parse(text->data(), text->size())["players"].get_array().get(players) !=
                     simdjson::SUCCESS) {
        Log::error("Favourites file is damaged: none kept", this);
        return;
    }
    for (simdjson::dom::element player : players) {
        // Only kept entries count towards the limit: with 100 kept, whatever follows ends the
        // loop, while skipped entries before that use up no place.
        if (mEntries.size() >= MAX_FAVOURITES) {
            Log::error("Favourites file holds more than " + std::to_string(MAX_FAVOURITES) +
                           ": the first ones kept",
                       this);
            break;
        }
        Entry entry{textOf(player, "id"), textOf(player, "forename"), textOf(player, "surname"),
                    textOf(player, "country")};
        // Of two entries with the same id the first one wins.
        const bool known = std::any_of(mEntries.begin(), mEntries.end(),
                                       [&](const Entry& e) { return e.id == entry.id; });
        if (!entry.id.empty() && entry.id.size() <= MAX_ID_BYTES && !known) {
            mEntries.push_back(std::move(entry));
        }
    }
}

void Favourites::save() const {
    std::string text = "{\"players\":[";
    for (std::size_t i = 0; i < mEntries.size(); ++i) {
        const Entry& entry = mEntries[i];
        // The comma goes before each entry but the first. An empty list gives {"players":[]},
        // which load() reads back as no favourites rather than as damage.
        text += i == 0 ? "{" : ",{";
        text += "\"id\":" + jsonQuoted(entry.id);
        text += ",\"forename\":" + jsonQuoted(entry.forename);
        text += ",\"surname\":" + jsonQuoted(entry.surname);
        text += ",\"country\":" + jsonQuoted(entry.country) + "}";
    }
    text += "]}";
    if (!Storage::add(STORAGE_KEY, text)) {
        Log::error("Favourites could not be stored", this);
    }
}

}  // namespace app
