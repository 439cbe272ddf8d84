/*
 * Checks a lookup for a fixed set of member names in a JSON value. The order in which the names
 * are given decides their index; collect fills one slot per name at that index, and indexOf gives
 * the index for a single name.
 */
#include "models/MemberNames.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using app::MemberNames;

struct Case {
    const char* json;
    // Compared as minified JSON text, which keeps a member whose value is null ("null") apart from
    // one that is not there.
    std::array<const char*, 3> expected;  // nullptr: not found
};

TEST(MemberNamesTest, FindsTheLastMemberOfEachNameInOnePass) {
    const MemberNames names{"a", "b", "time"};
    // Unknown members such as x are passed over, and a root that is an array or a text simply
    // leaves all slots empty.
    const Case cases[] = {
        {R"({"a":"1","b":"2","time":"3"})", {"\"1\"", "\"2\"", "\"3\""}},
        {R"({"time":3,"x":9,"a":1})", {"1", nullptr, "3"}},
        {R"({"a":1,"a":2})", {"2", nullptr, nullptr}},  // as a script's JSON reader keeps it
        {R"({"time":1,"b":2,"time":null})", {nullptr, "2", "null"}},
        {R"({"a":null,"b":""})", {"null", "\"\"", nullptr}},
        {R"([1,2,3])", {nullptr, nullptr, nullptr}},
        {R"("a")", {nullptr, nullptr, nullptr}},
    };
    simdjson::dom::parser parser;
    for (const auto& c : cases) {
        simdjson::dom::element root = parser.parse(std::string(c.json));
        std::array<std::optional<simdjson::dom::element>, 3> found;
        found[1] = root;  // stale entries are cleared
        names.collect(root, found);
        for (std::size_t i = 0; i < found.size(); ++i) {
            if (!c.expected[i]) {
                EXPECT_FALSE(found[i]) << c.json << " #" << i;
            } else {
                ASSERT_TRUE(found[i]) << c.json << " #" << i;
                EXPECT_EQ(simdjson::minify(*found[i]), c.expected[i]) << c.json;
            }
        }
    }
}

TEST(MemberNamesTest, IndexOfKnowsOnlyItsNames) {
    const MemberNames names{"homepage", "wta", "facebook", "twitter"};
    EXPECT_EQ(names.indexOf("wta"), 1);
    EXPECT_EQ(names.indexOf("twitter"), 3);
    // A mere prefix of "twitter" must not match.
    EXPECT_EQ(names.indexOf("twitte"), MemberNames::NONE);
    EXPECT_EQ(names.indexOf(""), MemberNames::NONE);
}

}  // namespace
