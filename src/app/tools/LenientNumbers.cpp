#include "tools/LenientNumbers.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace app {

namespace {

bool isNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// The end of the string that opens at `start` (its quote), past the closing quote.
std::size_t stringEnd(std::string_view json, std::size_t start) {
    std::size_t i = start + 1;
    while (i < json.size() && json[i] != '"') {
        i += json[i] == '\\' ? 2 : 1;
    }
    return std::min(i + 1, json.size());
}

bool fitsAnInteger(std::string_view token) {
    const char* first = token.data();
    const char* last = first + token.size();
    std::int64_t signedValue = 0;
    if (std::from_chars(first, last, signedValue).ec == std::errc{}) {
        return true;
    }
    std::uint64_t unsignedValue = 0;
    return std::from_chars(first, last, unsignedValue).ec == std::errc{};
}

// The power of ten of the first significant digit of a number's digits (before its exponent),
// or nullopt when every digit is 0.
std::optional<std::int64_t> leadingPower(std::string_view mantissa) {
    const auto point = std::min(mantissa.find('.'), mantissa.size());
    const auto first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    if (first < point) {
        return static_cast<std::int64_t>(point - first) - 1;
    }
    return -static_cast<std::int64_t>(first - point);
}

// For a number beyond a double's range: whether it is too large (rather than too small).
bool overflows(std::string_view token) {
    const auto e = std::min(token.find_first_of("eE"), token.size());
    const auto power = leadingPower(token.substr(0, e));
    if (!power) {
        return false;
    }
    std::int64_t exponent = 0;
    std::size_t k = e + 1;
    const bool negative = k < token.size() && token[k] == '-';
    k += k < token.size() && (token[k] == '-' || token[k] == '+') ? 1 : 0;
    constexpr std::int64_t LIMIT = std::int64_t{1} << 40;  // far past any double
    for (; k < token.size(); ++k) {
        exponent = std::min(LIMIT, exponent * 10 + (token[k] - '0'));
    }
    return *power + (negative ? -exponent : exponent) > 0;
}

std::string scientific(double value) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return {buffer, static_cast<std::size_t>(result.ptr - buffer)};
}

// What stands in the text for `token`, and whether it is an infinity; the token itself when
// the reader takes it as it is (or it is no number at all, which the reader reports).
std::string readable(std::string_view token, bool& infinite) {
    infinite = false;
    const bool integer = token.find_first_of(".eE") == std::string_view::npos;
    if (integer && fitsAnInteger(token)) {
        return std::string(token);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (end != token.data() + token.size()) {
        return std::string(token);
    }
    if (error == std::errc::result_out_of_range) {
        infinite = overflows(token);
        return token.front() == '-' && !infinite ? "-0.0" : "0.0";
    }
    if (error != std::errc{}) {
        return std::string(token);
    }
    // Written with its exponent, a whole number beyond 64 bits reads as a double.
    return integer ? scientific(value) : std::string(token);
}

}  // namespace

ReadableNumbers readableNumbers(std::string_view json) {
    ReadableNumbers result;
    result.text.reserve(json.size());
    std::size_t ordinal = 0;
    std::size_t i = 0;
    while (i < json.size()) {
        const char c = json[i];
        if (c == '"') {
            const std::size_t end = stringEnd(json, i);
            result.text.append(json, i, end - i);
            i = end;
            continue;
        }
        if (c != '-' && (c < '0' || c > '9')) {
            result.text += c;
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < json.size() && isNumberChar(json[end])) {
            ++end;
        }
        const auto token = json.substr(i, end - i);
        bool infinite = false;
        result.text += readable(token, infinite);
        if (infinite) {
            result.infinities.push_back({ordinal, token.front() == '-'});
        }
        ++ordinal;
        i = end;
    }
    return result;
}

void patchInfinities(simdjson::dom::document& document,
                     const std::vector<ReadableNumbers::Infinity>& infinities) {
    if (infinities.empty() || !document.tape) {
        return;
    }
    constexpr std::uint64_t PAYLOAD = (std::uint64_t{1} << 56) - 1;
    std::uint64_t* tape = document.tape.get();
    const std::uint64_t end = tape[0] & PAYLOAD;  // the root's closing word
    std::size_t ordinal = 0;
    auto next = infinities.begin();
    for (std::uint64_t i = 1; i < end && next != infinities.end();) {
        const auto type = static_cast<char>(tape[i] >> 56);
        if (type != 'l' && type != 'u' && type != 'd') {
            ++i;
            continue;
        }
        if (ordinal == next->ordinal && type == 'd') {
            const double value = next->negative ? -std::numeric_limits<double>::infinity()
                                                : std::numeric_limits<double>::infinity();
            tape[i + 1] = std::bit_cast<std::uint64_t>(value);
            ++next;
        }
        ++ordinal;
        i += 2;
    }
}

}  // namespace app
