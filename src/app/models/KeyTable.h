#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace app {

// The lookup tables of a normalised reply: key to shared record, built once per reply and
// then only read. Open addressing in one array, so a table of a thousand records costs one
// allocation rather than one per record. A key is a view of the record's own id, which lives
// as long as the record does.
template <typename T>
class KeyTable {
public:
    using Pointer = std::shared_ptr<T>;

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
        Slot& slot = mSlots[indexFor(key)];
        if (!slot.value) {
            ++mSize;
        }
        slot.key = key;
        slot.value = std::move(value);
    }

    // The record of that key, or nullptr.
    const Pointer* find(std::string_view key) const {
        if (mSlots.empty()) {
            return nullptr;
        }
        const Slot& slot = mSlots[indexFor(key)];
        return slot.value ? &slot.value : nullptr;
    }

private:
    struct Slot {
        std::string_view key;
        Pointer value;
    };

    // The slot that holds the key, or the free one where it would go (the table is never full).
    std::size_t indexFor(std::string_view key) const {
        const std::size_t mask = mSlots.size() - 1;
        std::size_t index = std::hash<std::string_view>{}(key)&mask;
        while (mSlots[index].value && mSlots[index].key != key) {
            index = (index + 1) & mask;
        }
        return index;
    }

    void rehash(std::size_t capacity) {
        std::vector<Slot> old = std::move(mSlots);
        mSlots.assign(capacity, Slot{});
        for (Slot& slot : old) {
            if (slot.value) {
                mSlots[indexFor(slot.key)] = std::move(slot);
            }
        }
    }

    std::vector<Slot> mSlots;
    std::size_t mSize = 0;
};

}  // namespace app
