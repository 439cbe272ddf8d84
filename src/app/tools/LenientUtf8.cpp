#include "tools/LenientUtf8.h"

#include <algorithm>
#include <cstdint>

namespace app {

namespace {

constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The length of the valid sequence at `i`, or 0 with `invalid` set to how many bytes the
// maximal invalid subpart there takes (at least 1).
std::size_t validSequence(std::string_view text, std::size_t i, std::size_t& invalid) {
    const auto lead = static_cast<unsigned char>(text[i]);
    invalid = 1;
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;   // the range of the second byte, which rules out overlong,
    unsigned char high = 0xBF;  // surrogate and too large forms
    // C0, C1, F5 and above, and a continuation byte with no lead before it, match none of these
    // ranges and return 0 with one invalid byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // On failure k is the number of bytes that did fit, and the byte that broke the sequence is
    // not counted. E2 82 41 gives 2, so one replacement is written and 41 is read afresh as "A".
    // E0 80 fails at its second byte and gives 1, and the 80 is then replaced separately.
    for (std::size_t k = 1; k < length; ++k) {
        if (i + k >= text.size()) {
            invalid = k;
            return 0;
        }
        const auto c = static_cast<unsigned char>(text[i + k]);
        const bool fits = k == 1 ? (c >= low && c <= high) : isContinuation(c);
        if (!fits) {
            invalid = k;
            return 0;
        }
    }
    return length;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The code unit of a \uXXXX escape at `i` (the backslash), or -1 when there is none.
int escapedUnit(std::string_view json, std::size_t i) {
    // The length test comes first, so `i` may lie at or past the end. The -1 falls in neither
    // surrogate range, so callers can test the result directly.
    if (i + 6 > json.size() || json[i] != '\\' || json[i + 1] != 'u') {
        return -1;
    }
    int unit = 0;
    for (std::size_t k = 2; k < 6; ++k) {
        const int digit = hexValue(json[i + k]);
        if (digit < 0) {
            return -1;
        }
        unit = unit * 16 + digit;
    }
    return unit;
}

bool isHighSurrogate(int unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(int unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::string replaceInvalidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t invalid = 1;
        const std::size_t length = validSequence(text, i, invalid);
        if (length == 0) {
            out += REPLACEMENT;
            i += invalid;
            continue;
        }
        out.append(text, i, length);
        i += length;
    }
    return out;
}

std::string replaceLoneSurrogateEscapes(std::string_view json) {
    std::string out;
    out.reserve(json.size());
    bool inString = false;
    std::size_t i = 0;
    while (i < json.size()) {
        const char c = json[i];
        if (!inString) {
            inString = c == '"';
            out += c;
            ++i;
            continue;
        }
        // A quote seen here does close the string, because an escaped one is consumed together
        // with its backslash further down.
        if (c == '"') {
            inString = false;
            out += c;
            ++i;
            continue;
        }
        if (c != '\\' || i + 1 >= json.size()) {
            out += c;
            ++i;
            continue;
        }
        const int unit = escapedUnit(json, i);
        if (isHighSurrogate(unit) && isLowSurrogate(escapedUnit(json, i + 6))) {
            out.append(json, i, 12);
            i += 12;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            // Six characters replace six, so the output is as long as the input.
            out += "\\uFFFD";
            i += 6;
        } else {
            out.append(json, i, 2);  // any other escape, its second character taken as is
            i += 2;
        }
    }
    return out;
}

bool hasInvalidUtf8InMemberName(std::string_view json) {
    std::size_t i = 0;
    while (i < json.size()) {
        if (json[i] != '"') {
            ++i;
            continue;
        }
        ++i;
        bool valid = true;
        // Bad bytes are skipped without swallowing the byte that broke the sequence, so a closing
        // quote right after a cut sequence still ends the string.
        while (i < json.size() && json[i] != '"') {
            if (json[i] == '\\') {
                i += 2;
                continue;
            }
            std::size_t invalid = 1;
            const std::size_t length = validSequence(json, i, invalid);
            valid = valid && length != 0;
            i += length != 0 ? length : invalid;
        }
        ++i;
        if (valid) {
            continue;
        }
        // A string is a member name when a colon follows it, with or without white space between.
        // Invalid bytes in a string value therefore do not count. After an unclosed string `i` can
        // lie past the end, so it is capped.
        const auto next = json.find_first_not_of(" \t\r\n", std::min(i, json.size()));
        if (next != std::string_view::npos && json[next] == ':') {
            return true;
        }
    }
    return false;
}

}  // namespace app
