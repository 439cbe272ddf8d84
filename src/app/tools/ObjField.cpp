#include "tools/ObjField.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace app {

namespace {

bool isFalseLike(simdjson::dom::element value) {
    switch (value.type()) {
        case simdjson::dom::element_type::NULL_VALUE:
            return true;
        case simdjson::dom::element_type::BOOL:
            return !bool(value.get_bool());
        case simdjson::dom::element_type::INT64:
            return int64_t(value.get_int64()) == 0;
        case simdjson::dom::element_type::UINT64:
            return uint64_t(value.get_uint64()) == 0;
        case simdjson::dom::element_type::DOUBLE: {
            double d = value.get_double();
            return d == 0 || std::isnan(d);
        }
        case simdjson::dom::element_type::STRING:
            return std::string_view(value.get_string()).empty();
        default:
            return false;
    }
}

bool isInt32(simdjson::dom::element value) {
    constexpr auto MIN = std::numeric_limits<std::int32_t>::min();
    constexpr auto MAX = std::numeric_limits<std::int32_t>::max();
    switch (value.type()) {
        case simdjson::dom::element_type::INT64: {
            int64_t v = value.get_int64();
            return v >= MIN && v <= MAX;
        }
        case simdjson::dom::element_type::UINT64:
            return uint64_t(value.get_uint64()) <= uint64_t(MAX);
        case simdjson::dom::element_type::DOUBLE: {
            double d = value.get_double();
            return std::trunc(d) == d && d >= MIN && d <= MAX;
        }
        default:
            return false;
    }
}

bool hasType(simdjson::dom::element value, FieldType type) {
    switch (type) {
        case FieldType::Any:
        case FieldType::Object:
            return true;  // null was already ruled out
        case FieldType::Text:
            return value.is_string();
        case FieldType::Array:
            return value.is_array();
        case FieldType::Int32:
            return isInt32(value);
    }
    return false;
}

std::string numberText(double d) {
    if (std::isnan(d)) {
        return "NaN";
    }
    if (std::isinf(d)) {
        return d > 0 ? "Infinity" : "-Infinity";
    }
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::optional<simdjson::dom::element> getObjField(simdjson::dom::element obj,
                                                  std::string_view field, FieldType type) {
    if (isFalseLike(obj) || field.empty() || !obj.is_object()) {
        return std::nullopt;
    }
    simdjson::dom::element value;
    if (obj.get_object().at_key(field).get(value) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    return usableField(value, type);
}

std::optional<simdjson::dom::element> usableField(simdjson::dom::element value, FieldType type) {
    if (value.is_null() || (value.is_string() && std::string_view(value.get_string()).empty())) {
        return std::nullopt;
    }
    if (!hasType(value, type)) {
        return std::nullopt;
    }
    return value;
}

std::string getObjFieldText(simdjson::dom::element obj, std::string_view field,
                            const std::string& fallback) {
    auto value = getObjField(obj, field, FieldType::Text);
    return value ? std::string(std::string_view(value->get_string())) : fallback;
}

std::int32_t getObjFieldInt(simdjson::dom::element obj, std::string_view field,
                            std::int32_t fallback) {
    auto value = getObjField(obj, field, FieldType::Int32);
    if (!value) {
        return fallback;
    }
    if (value->is_int64()) {
        return static_cast<std::int32_t>(int64_t(value->get_int64()));
    }
    if (value->is_uint64()) {
        return static_cast<std::int32_t>(uint64_t(value->get_uint64()));
    }
    return static_cast<std::int32_t>(double(value->get_double()));
}

std::string textForm(simdjson::dom::element value) {
    switch (value.type()) {
        case simdjson::dom::element_type::STRING:
            return std::string(std::string_view(value.get_string()));
        case simdjson::dom::element_type::INT64:
            return std::to_string(int64_t(value.get_int64()));
        case simdjson::dom::element_type::UINT64:
            return std::to_string(uint64_t(value.get_uint64()));
        case simdjson::dom::element_type::DOUBLE:
            return numberText(value.get_double());
        case simdjson::dom::element_type::BOOL:
            return bool(value.get_bool()) ? "true" : "false";
        case simdjson::dom::element_type::NULL_VALUE:
            return "null";
        default:
            return simdjson::minify(value);
    }
}

std::int32_t leadingInt(std::string_view text) {
    constexpr std::int64_t MIN = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t MAX = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(leadingDigits(text).value_or(0), MIN, MAX));
}

std::int32_t leadingInt(simdjson::dom::element value) {
    // Strings and integers are the common cases; reading them directly spares a copy.
    constexpr std::int64_t MIN = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t MAX = std::numeric_limits<std::int32_t>::max();
    switch (value.type()) {
        case simdjson::dom::element_type::STRING:
            return leadingInt(std::string_view(value.get_string()));
        case simdjson::dom::element_type::INT64:
            return static_cast<std::int32_t>(
                std::clamp<std::int64_t>(int64_t(value.get_int64()), MIN, MAX));
        case simdjson::dom::element_type::UINT64:
            return static_cast<std::int32_t>(MAX);
        default:
            return leadingInt(textForm(value));
    }
}

std::optional<std::int64_t> leadingDigits(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' ||
                               text[i] == '\r' || text[i] == '\f' || text[i] == '\v')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size() || text[i] < '0' || text[i] > '9') {
        return std::nullopt;
    }
    constexpr std::int64_t LIMIT = std::numeric_limits<std::int64_t>::max() / 10 - 9;
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value =
            value > LIMIT ? std::numeric_limits<std::int64_t>::max() : value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

std::optional<std::int64_t> leadingDigits(simdjson::dom::element value) {
    switch (value.type()) {
        case simdjson::dom::element_type::STRING:
            return leadingDigits(std::string_view(value.get_string()));
        case simdjson::dom::element_type::INT64:
            return int64_t(value.get_int64());
        default:
            return leadingDigits(textForm(value));
    }
}

std::int32_t wholeNumberInt(std::string_view text) {
    auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    if (text.empty()) {
        return 0;
    }
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-' || text.front() == '+') {
            return 0;
        }
    }
    double number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number,
                                        std::chars_format::fixed | std::chars_format::scientific);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(number)) {
        return 0;
    }
    number = std::trunc(number);
    if (number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max()) {
        return 0;
    }
    return static_cast<std::int32_t>(number);
}

simdjson::dom::element parseReply(simdjson::dom::parser& parser, const std::string& text) {
    simdjson::dom::element root;
    if (auto error = parser.parse(text).get(root); error != simdjson::SUCCESS) {
        throw std::runtime_error(std::string("Reply is not valid JSON: ") +
                                 simdjson::error_message(error));
    }
    return root;
}

std::optional<std::string> getObjFieldOptText(simdjson::dom::element obj, std::string_view field) {
    auto value = getObjField(obj, field, FieldType::Text);
    if (!value) {
        return std::nullopt;
    }
    return std::string(std::string_view(value->get_string()));
}

}  // namespace app
