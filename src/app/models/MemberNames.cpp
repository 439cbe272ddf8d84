/*
 * Finds a fixed set of names among an object's members in a single pass. The constructor files
 * each name's position in a bucket chosen from its length and its first and last characters. For
 * each member, collect asks indexOf, which compares the key with the names of one bucket only.
 */
#include "models/MemberNames.h"

namespace app {

// The names are kept as views, so their characters must outlive this object. Positions are stored
// in 8 signed bits, which allows 128 names.
MemberNames::MemberNames(std::initializer_list<std::string_view> names) : mNames(names) {
    for (std::size_t i = 0; i < mNames.size(); ++i) {
        mBuckets[bucketOf(mNames[i])].push_back(static_cast<std::int8_t>(i));
    }
}

std::size_t MemberNames::bucketOf(std::string_view key) {
    if (key.empty()) {
        return 0;
    }
    const auto first = static_cast<unsigned char>(key.front());
    const auto last = static_cast<unsigned char>(key.back());
    // "id" gives 2 * 7 + 105 * 3 + 100 = 429, so bucket 45.
    return (key.size() * 7 + first * 3 + last) % BUCKETS;
}

int MemberNames::indexOf(std::string_view key) const {
    for (auto index : mBuckets[bucketOf(key)]) {
        if (mNames[static_cast<std::size_t>(index)] == key) {
            return index;
        }
    }
    return NONE;
}

void MemberNames::collect(simdjson::dom::element object,
                          std::span<std::optional<simdjson::dom::element>> found) const {
    for (auto& slot : found) {
        slot.reset();
    }
    simdjson::dom::object members;
    if (object.get_object().get(members) != simdjson::SUCCESS) {
        return;
    }
    for (auto [key, value] : members) {
        const int index = indexOf(key);
        if (index != NONE) {
            found[static_cast<std::size_t>(index)] = value;
        }
    }
}

}  // namespace app
