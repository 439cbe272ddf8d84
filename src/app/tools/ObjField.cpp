#include "tools/ObjField.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "tools/LenientNumbers.h"
#include "tools/LenientUtf8.h"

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
        // Arrays and objects count as true, even empty ones.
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
            // 3.0 is held as a double and passes, 3.5 does not. The range test also keeps the cast
            // in getObjFieldInt defined.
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

// A number as a script runtime's Number-to-text writes it: whole numbers below 1e21 in plain
// decimal, other magnitudes between 1e-7 and 1e21 with a decimal point, the rest with an
// exponent; always the shortest digits that read back as the same number.
std::string numberText(double d) {
    if (std::isnan(d)) {
        return "NaN";
    }
    if (std::isinf(d)) {
        return d > 0 ? "Infinity" : "-Infinity";
    }
    if (d == 0) {
        return "0";  // -0 as well
    }
    char buffer[64];
    // Without a precision, to_chars gives the shortest digits that read back the same. The sign is
    // added later, so 1234.5 becomes "1.2345e+03" here, then digits "12345" and exponent 3.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(d), std::chars_format::scientific);
    const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const auto e = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, e)) {
        if (c != '.') {
            digits.push_back(c);
        }
    }
    int exponent = 0;
    const auto exponentText = scientific.substr(e + 1);
    // from_chars takes a '-' but no '+', so the plus is stepped over.
    std::from_chars(exponentText.data() + (exponentText.front() == '+' ? 1 : 0),
                    exponentText.data() + exponentText.size(), exponent);
    const int k = static_cast<int>(digits.size());
    const int n = exponent + 1;  // the value is 0.digits times 10^n
    std::string text = d < 0 ? "-" : "";
    // All digits stand before the point: 1200 has digits "12" (k = 2) and n = 4, so two zeros are
    // added.
    if (k <= n && n <= 21) {
        text += digits;
        text.append(static_cast<std::size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        // The point falls inside the digits: 1234.5 has k = 5 and n = 4, so it goes after the
        // fourth.
        text += digits.substr(0, static_cast<std::size_t>(n));
        text += '.';
        text += digits.substr(static_cast<std::size_t>(n));
    } else if (-6 < n && n <= 0) {
        // 0.001 has digits "1" and n = -2, so two zeros follow the point.
        text += "0.";
        text.append(static_cast<std::size_t>(-n), '0');
        text += digits;
    } else {
        // The exponent counts from the first digit, hence n - 1: 1e21 has n = 22 and gives
        // "1e+21", 1.5e-7 has n = -6 and gives "1.5e-7".
        text += digits.front();
        if (k > 1) {
            text += '.';
            text += digits.substr(1);
        }
        text += n - 1 < 0 ? "e-" : "e+";
        text += std::to_string(std::abs(n - 1));
    }
    return text;
}

// From this magnitude on a script runtime writes a number with an exponent.
constexpr double EXPONENT_FORM = 1e21;

// Integers beyond 2^53 are no exact numbers for a script runtime: it writes what it reads.
constexpr std::int64_t EXACT_LIMIT = std::int64_t{1} << 53;

std::string integerText(std::int64_t v) {
    // 9007199254740993 has no double of its own and comes out as "9007199254740992".
    if (v > EXACT_LIMIT || v < -EXACT_LIMIT) {
        return numberText(static_cast<double>(v));
    }
    return std::to_string(v);
}

std::string integerText(std::uint64_t v) {
    if (v > static_cast<std::uint64_t>(EXACT_LIMIT)) {
        return numberText(static_cast<double>(v));
    }
    return std::to_string(v);
}

// A number cut to 32 bits as a script runtime's int() does: toward zero, then modulo 2^32.
std::int32_t toInt32(double number) {
    // Ruled out first: fmod of an infinity is NaN, and casting NaN to an integer is undefined.
    if (!std::isfinite(number)) {
        return 0;
    }
    constexpr double TWO_32 = 4294967296.0;
    // fmod keeps the sign of the number, so a negative remainder is lifted into the unsigned range
    // before the cast. -1 becomes 4294967295, whose bits read as -1 again; 4294967297 gives 1 and
    // 3000000000 gives -1294967296.
    double wrapped = std::fmod(std::trunc(number), TWO_32);
    if (wrapped < 0) {
        wrapped += TWO_32;
    }
    const auto bits = static_cast<std::uint32_t>(wrapped);
    return static_cast<std::int32_t>(bits);
}

// "0x1F" and "0X1f": the hexadecimal form a script runtime's number conversion accepts (no
// sign); nullopt when `text` is not that form.
std::optional<double> hexNumber(std::string_view text) {
    // The length test refuses a bare "0x".
    if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) {
        return std::nullopt;
    }
    double value = 0;
    for (char c : text.substr(2)) {
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return std::nullopt;
        }
        // "0x1F" gives 1 * 16 + 15 = 31. A double holds the sum, so a very long text loses low
        // digits or becomes infinite, which toInt32 turns into 0, instead of overflowing an
        // integer.
        value = value * 16 + digit;
    }
    return value;
}

}  // namespace

std::optional<simdjson::dom::element> getObjField(simdjson::dom::element obj,
                                                  std::string_view field, FieldType type) {
    if (isFalseLike(obj) || field.empty() || !obj.is_object()) {
        return std::nullopt;
    }
    // The last duplicate is picked before it is checked: if a key is sent first with "x" and then
    // with null, the result is nullopt, not "x".
    auto value = lastMember(obj.get_object().value_unsafe(), field);
    if (!value) {
        return std::nullopt;
    }
    return usableField(*value, type);
}

std::optional<simdjson::dom::element> lastMember(simdjson::dom::object object,
                                                 std::string_view key) {
    std::optional<simdjson::dom::element> found;
    // There is no early exit, because a later member with the same key has to win.
    for (auto [name, value] : object) {
        if (name == key) {
            found = value;
        }
    }
    return found;
}

std::optional<simdjson::dom::element> usableField(simdjson::dom::element value, FieldType type) {
    // 0 and false are real values and pass this test, unlike in isFalseLike.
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
    // The text is copied out of the parser's memory, so it stays valid after the next parse.
    return value ? std::string(std::string_view(value->get_string())) : fallback;
}

std::int32_t getObjFieldInt(simdjson::dom::element obj, std::string_view field,
                            std::int32_t fallback) {
    auto value = getObjField(obj, field, FieldType::Int32);
    if (!value) {
        return fallback;
    }
    // isInt32 has already shown the value to be whole and in range, so none of these casts loses
    // anything. A reply's 3.0 takes the double path.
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
            return integerText(std::int64_t(value.get_int64()));
        case simdjson::dom::element_type::UINT64:
            return integerText(std::uint64_t(value.get_uint64()));
        case simdjson::dom::element_type::DOUBLE:
            // A double without a fraction loses its point: 1.0 gives "1".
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
    // "12.9abc" gives 12, "abc" gives 0 and "3000000000" gives 2147483647.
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
        case simdjson::dom::element_type::DOUBLE:
            return static_cast<std::int32_t>(
                std::clamp<std::int64_t>(leadingDigits(value).value_or(0), MIN, MAX));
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
    // A digit must follow the sign directly, so "-", "- 5" and "--5" give nullopt, which a caller
    // can tell from a real 0.
    if (i >= text.size() || text[i] < '0' || text[i] > '9') {
        return std::nullopt;
    }
    // Up to LIMIT, value * 10 + 9 still fits in 64 bits, so the test before each step prevents
    // overflow. Once value is at the maximum it is above LIMIT too and stays there, however many
    // digits follow.
    constexpr std::int64_t LIMIT = std::numeric_limits<std::int64_t>::max() / 10 - 9;
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value =
            value > LIMIT ? std::numeric_limits<std::int64_t>::max() : value * 10 + (text[i] - '0');
    }
    // value is at most the int64 maximum, so negating it cannot overflow.
    return negative ? -value : value;
}

std::optional<std::int64_t> leadingDigits(simdjson::dom::element value) {
    switch (value.type()) {
        case simdjson::dom::element_type::STRING:
            return leadingDigits(std::string_view(value.get_string()));
        case simdjson::dom::element_type::INT64:
            return int64_t(value.get_int64());
        case simdjson::dom::element_type::DOUBLE: {
            // Past 1e21 the text form has an exponent, and its leading digit would turn an id
            // far beyond any item into a small one: such a number is clamped as 64-bit ones are.
            const double d = value.get_double();
            if (std::isfinite(d) && std::fabs(d) >= EXPONENT_FORM) {
                return d > 0 ? std::numeric_limits<std::int64_t>::max()
                             : std::numeric_limits<std::int64_t>::min();
            }
            return leadingDigits(textForm(value));
        }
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
    // Hexadecimal is tried first, because from_chars with the formats below would stop at the 'x'
    // of "0x1F".
    if (auto hex = hexNumber(text)) {
        return toInt32(*hex);
    }
    const bool negative = text.front() == '-';
    if (text.front() == '+' || negative) {
        text.remove_prefix(1);  // a sign, then the unsigned decimal form only
        // from_chars reads a '-' itself, so without this test "+-5" would pass as -5. A signed
        // hexadecimal such as "-0x10" gives 0 too.
        if (text.empty() || text.front() == '-' || text.front() == '+' || hexNumber(text)) {
            return 0;
        }
    }
    double number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number,
                                        std::chars_format::fixed | std::chars_format::scientific);
    // The number must use up the whole text: "12px" gives 0 here, where leadingInt gives 12.
    if (error != std::errc{} || end != text.data() + text.size()) {
        return 0;  // not a number, or beyond a double (infinite, or so small it is 0)
    }
    // from_chars also reads "inf" and "nan", which toInt32 turns into 0.
    return toInt32(negative ? -number : number);
}

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

[[noreturn]] void refuse(std::string_view reason) {
    throw std::runtime_error("Reply is not valid JSON: " + std::string(reason));
}

}  // namespace

simdjson::dom::element parseReply(simdjson::dom::parser& parser, const std::string& text) {
    // A server-side include or an editor may put a byte order mark first; a reader may skip it.
    const bool marked = std::string_view(text).starts_with(BYTE_ORDER_MARK);
    const std::string_view json =
        std::string_view(text).substr(marked ? BYTE_ORDER_MARK.size() : 0);
    simdjson::dom::element root;
    auto error =
        marked ? parser.parse(json.data(), json.size()).get(root) : parser.parse(text).get(root);
    // The mending below runs only for a reply that needs it, so that the common, valid reply
    // pays nothing for it; each kind of mending runs once.
    std::string mended;
    bool textMended = false;
    bool numbersMended = false;
    std::vector<ReadableNumbers::Infinity> infinities;
    while (error != simdjson::SUCCESS) {
        const std::string_view current =
            textMended || numbersMended ? std::string_view(mended) : json;
        if ((error == simdjson::UTF8_ERROR || error == simdjson::STRING_ERROR) && !textMended) {
            // Broken text in one value must not cost the whole reply: mend it as a script
            // runtime's reader would (U+FFFD for each broken piece). A broken member name is
            // no member anyone could find: that reply is not used.
            if (hasInvalidUtf8InMemberName(current)) {
                refuse("a member name is not valid UTF-8");
            }
            mended = replaceLoneSurrogateEscapes(replaceInvalidUtf8(current));
            textMended = true;
            error = parser.parse(mended).get(root);
            continue;
        }
        if (error == simdjson::NUMBER_ERROR && !numbersMended) {
            // Valid JSON all the same: numbers past 64 bits or a double's range read as a
            // script runtime's Number reads them.
            auto numbers = readableNumbers(current);
            mended = std::move(numbers.text);
            infinities = std::move(numbers.infinities);
            numbersMended = true;
            error = parser.parse(mended).get(root);
            continue;
        }
        refuse(simdjson::error_message(error));
    }
    patchInfinities(parser.doc, infinities);
    return root;
}

// The result never holds an empty string, since usableField treats one as missing.
std::optional<std::string> getObjFieldOptText(simdjson::dom::element obj, std::string_view field) {
    auto value = getObjField(obj, field, FieldType::Text);
    if (!value) {
        return std::nullopt;
    }
    return std::string(std::string_view(value->get_string()));
}

}  // namespace app
