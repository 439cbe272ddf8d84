#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "SingleInstance.h"
#include "kit/EventDispatcher.h"
#include "models/vo/Player.h"

namespace app {

// The players the user follows (beyond what the backend describes): kept on the device,
// keyed by the player's API name, which is also her key in the schedule, so that a player
// whose name is spelt anew stays followed. The names are kept only to show the list.
class Favourites : public kit::EventDispatcher, public SingleInstance<Favourites> {
public:
    static constexpr std::string_view EVENT_CHANGE = "change";
    static constexpr const char* STORAGE_KEY = "favourites";
    static constexpr std::size_t MAX_FAVOURITES = 100;
    // A file larger than this is not one the app wrote: it is not read at all.
    static constexpr std::size_t MAX_FILE_BYTES = 256 * 1024;
    static constexpr std::size_t MAX_ID_BYTES = 200;

    struct Entry {
        std::string id;
        std::string forename;
        std::string surname;
        std::string country;
    };

    explicit Favourites(Token) {}

    // The key a player is followed by: her API name, else her schedule key; empty when she
    // has neither.
    static std::string keyOf(const Player& player);

    bool contains(std::string_view id) const;
    bool contains(const Player& player) const { return contains(keyOf(player)); }
    // False when she has no key or the list is full (nothing changes then).
    bool add(const Player& player);
    void remove(std::string_view id);
    // Adds or removes her; her state afterwards.
    bool toggle(const Player& player);
    const std::vector<Entry>& entries() const;
    bool isFull() const { return entries().size() >= MAX_FAVOURITES; }

private:
    void ensureLoaded() const;
    void load() const;
    void save() const;
    void changed();

    mutable bool mLoaded = false;
    mutable std::vector<Entry> mEntries;
};

}  // namespace app
