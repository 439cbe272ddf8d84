#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace app {

// The lookup tables of a normalised reply: key to record, built once per reply and then only
// read. Open addressing in one array, so a table of a thousand records costs one allocation
// rather than one per record. A key is a view of the record's own id, which lives as long as
// the record does. Pointer is a shared pointer by default; a table whose records live in one
// block kept alive elsewhere can hold plain pointers and spare a reference count per record.
template <typename T, typename Pointer = std::shared_ptr<T>>
class KeyTable {
public:
    std::size_t size() const { return mSize; }

    void reserve(std::size_t count) {
        std::size_t capacity = 16;
        while (capacity < count * 2) {
            capacity *= 2;
        }
        if (capacity > mSlots.size()) {
            rehash(capacity);
        }
    }

    // A later record of the same key replaces the earlier one, as in the reply's own object.
    void insertOrAssign(std::string_view key, Pointer value) {
        if ((mSize + 1) * 2 > mSlots.size()) {
            rehash(mSlots.empty() ? 16 : mSlots.size() * 2);
        }
        const std::uint64_t hash = hashOf(key);
        Slot& slot = mSlots[indexFor(key, hash)];
        if (!slot.value) {
            ++mSize;
        }
        slot.key = key;
        slot.hash = hash;
        slot.value = std::move(value);
    }

    // The record of that key, or nullptr.
    const Pointer* find(std::string_view key) const {
        if (mSlots.empty()) {
            return nullptr;
        }
        const Slot& slot = mSlots[indexFor(key, hashOf(key))];
        return slot.value ? &slot.value : nullptr;
    }

private:
    struct Slot {
        std::string_view key;
        std::uint64_t hash = 0;
        Pointer value{};
    };

    // FNV-1a: the keys of a reply are a few characters each, where it beats a general hash
    // that is tuned for long inputs.
    static std::uint64_t hashOf(std::string_view key) {
        std::uint64_t hash = 0xcbf29ce484222325ULL;
        for (const char c : key) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
        }
        return hash ^ (hash >> 29);
    }

    // Compared in place: a memcmp call costs more than the few characters of a key.
    static bool sameKey(const Slot& slot, std::string_view key, std::uint64_t hash) {
        if (slot.hash != hash || slot.key.size() != key.size()) {
            return false;
        }
        for (std::size_t i = 0; i < key.size(); ++i) {
            if (slot.key[i] != key[i]) {
                return false;
            }
        }
        return true;
    }

    // The slot that holds the key, or the free one where it would go (the table is never full).
    std::size_t indexFor(std::string_view key, std::uint64_t hash) const {
        const std::size_t mask = mSlots.size() - 1;
        std::size_t index = static_cast<std::size_t>(hash) & mask;
        while (mSlots[index].value && !sameKey(mSlots[index], key, hash)) {
            index = (index + 1) & mask;
        }
        return index;
    }

    void rehash(std::size_t capacity) {
        std::vector<Slot> old = std::move(mSlots);
        mSlots.assign(capacity, Slot{});
        for (Slot& slot : old) {
            if (slot.value) {
                mSlots[indexFor(slot.key, slot.hash)] = std::move(slot);
            }
        }
    }

    std::vector<Slot> mSlots;
    std::size_t mSize = 0;
};

}  // namespace app
