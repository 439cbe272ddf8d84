/*
 * Checks how values are taken out of parsed JSON and turned into numbers or text. getObjField
 * either returns a member that fits the requested type or returns nothing, which leaves the
 * fallback to its caller. textForm then makes each result comparable as a string, and leadingInt
 * covers text that merely begins with a number.
 */
#include <gtest/gtest.h>

#include "tools/ObjField.h"

namespace {

using app::FieldType;

struct FieldCase {
    const char* json;  // the member "v" (or the whole object when it has no "v")
    FieldType type;
    const char* expected;  // text form of the result, or nullptr for the fallback
};

// Names the case in test lists and failures, instead of a dump of its bytes.
void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << c.json;
}

class GetObjField : public ::testing::TestWithParam<FieldCase> {};

// The parser stays in scope to the end because root and the value point into its memory.
TEST_P(GetObjField, ReadsOrFallsBack) {
    const auto& c = GetParam();
    simdjson::dom::parser parser;
    simdjson::dom::element root = parser.parse(std::string(c.json));
    auto value = app::getObjField(root, "v", c.type);
    if (!c.expected) {
        EXPECT_FALSE(value.has_value()) << c.json;
    } else {
        ASSERT_TRUE(value.has_value()) << c.json;
        EXPECT_EQ(app::textForm(*value), c.expected);
    }
}

// Int32 takes 3.0, which is whole, but not 2.5 or the string "12". The number 2147483648 is one
// above the largest 32-bit integer and is refused, while -2147483648 is the smallest and fits. An
// empty string counts as missing for Text. Object also lets plain values such as false through. A
// root that is no object yields nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, GetObjField,
    ::testing::Values(FieldCase{R"({"v":0})", FieldType::Any, "0"},
                      FieldCase{R"({"v":0})", FieldType::Int32, "0"},
                      FieldCase{R"({"v":"12"})", FieldType::Int32, nullptr},
                      FieldCase{R"({"v":2.5})", FieldType::Int32, nullptr},
                      FieldCase{R"({"v":3.0})", FieldType::Int32, "3"},
                      FieldCase{R"({"v":2147483648})", FieldType::Int32, nullptr},
                      FieldCase{R"({"v":-2147483648})", FieldType::Int32, "-2147483648"},
                      FieldCase{R"({"v":null})", FieldType::Any, nullptr},
                      FieldCase{R"({"v":""})", FieldType::Text, nullptr},
                      FieldCase{R"({"w":1})", FieldType::Any, nullptr},
                      FieldCase{R"({"v":5})", FieldType::Text, nullptr},
                      FieldCase{R"({"v":"x"})", FieldType::Text, "x"},
                      FieldCase{R"({"v":[1]})", FieldType::Array, "[1]"},
                      FieldCase{R"({"v":{"a":1}})", FieldType::Array, nullptr},
                      FieldCase{R"({"v":false})", FieldType::Object, "false"},
                      FieldCase{R"({"v":"x"})", FieldType::Object, "x"},
                      FieldCase{R"(0)", FieldType::Any, nullptr},
                      FieldCase{R"("")", FieldType::Any, nullptr},
                      FieldCase{R"([1,2])", FieldType::Any, nullptr},
                      FieldCase{R"(false)", FieldType::Any, nullptr}));

// Reading stops at the first character that does not fit, so "1e5" gives 1 and "0x1F" gives 0. A
// sign must touch its digits, which is why "- 4" gives 0. Numbers too large are held at the 32-bit
// limits.
TEST(LeadingInt, ReadsTheLeadingDecimalInteger) {
    const std::vector<std::pair<const char*, int>> cases = {{"42", 42},
                                                            {"  7 apples", 7},
                                                            {"-3", -3},
                                                            {"+5", 5},
                                                            {"12.9", 12},
                                                            {"abc", 0},
                                                            {"", 0},
                                                            {"1e5", 1},
                                                            {"0x1F", 0},
                                                            {"- 4", 0},
                                                            {"99999999999", 2147483647},
                                                            {"-99999999999", -2147483648}};
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(app::leadingInt(std::string_view(text)), expected) << text;
    }
}

// A string on its own loses its quotes, but inside an array it keeps them, as in [1,"a"]. Whole
// numbers have no decimal point, and 1e21 is written with an exponent and a plus sign.
TEST(TextForm, WritesValuesAsAScriptWould) {
    simdjson::dom::parser parser;
    simdjson::dom::element root =
        parser.parse(std::string(R"([5, 2.5, true, null, "s", [1,"a"], 1e21])"));
    std::vector<std::string> forms;
    for (auto v : root.get_array()) {
        forms.push_back(app::textForm(v));
    }
    EXPECT_EQ(forms,
              (std::vector<std::string>{"5", "2.5", "true", "null", "s", R"([1,"a"])", "1e+21"}));
}

}  // namespace
