#pragma once

#include <simdjson.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace app {

// The member names a reader wants from an object, so that it finds all of them in one pass
// over the members instead of one search per name.
class MemberNames {
public:
    static constexpr int NONE = -1;

    MemberNames(std::initializer_list<std::string_view> names);

    std::size_t size() const { return mNames.size(); }
    // The position of `key` among the names, or NONE.
    int indexOf(std::string_view key) const;

    // For each name the last member of that name (a key sent twice takes its last value, as a
    // script runtime's JSON reader keeps it), or nullopt; all nullopt when `object` is not an
    // object. `found` has size() places.
    void collect(simdjson::dom::element object,
                 std::span<std::optional<simdjson::dom::element>> found) const;

private:
    static constexpr std::size_t BUCKETS = 64;
    static std::size_t bucketOf(std::string_view key);

    std::vector<std::string_view> mNames;
    std::array<std::vector<std::int8_t>, BUCKETS> mBuckets;
};

}  // namespace app
