/*
 * Converts between UTF-8 bytes and code points, one code point per call, with no state kept
 * between calls. Decoding classifies the lead byte, then checks and folds in the continuation
 * bytes while the caller's position advances. Invalid input becomes REPLACEMENT in both
 * directions, so callers get no separate error signal.
 */
#include "kit/text/Utf8.h"

namespace kit::utf8 {

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Length and payload bits of a lead byte; 0 for a byte that cannot start a sequence.
std::size_t sequenceLength(unsigned char lead, char32_t& bits) {
    if (lead < 0x80) {
        bits = lead;
        return 1;
    }
    // C0 and C1 could only start overlong forms of values below 0x80, so the range begins at C2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        bits = lead & 0x1F;
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        bits = lead & 0x0F;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        bits = lead & 0x07;
        return 4;
    }
    return 0;
}

// The second byte's range narrows for E0, ED, F0 and F4 (overlongs, surrogates, > U+10FFFF).
bool secondByteValid(unsigned char lead, unsigned char second) {
    switch (lead) {
        case 0xE0:
            return second >= 0xA0 && second <= 0xBF;
        case 0xED:
            return second >= 0x80 && second <= 0x9F;
        case 0xF0:
            return second >= 0x90 && second <= 0xBF;
        case 0xF4:
            return second >= 0x80 && second <= 0x8F;
        default:
            return isContinuation(second);
    }
}

}  // namespace

char32_t decode(std::string_view text, std::size_t& pos) {
    // The caller must pass pos < text.size(); this read has no bounds check.
    auto lead = static_cast<unsigned char>(text[pos]);
    char32_t codepoint = 0;
    std::size_t length = sequenceLength(lead, codepoint);
    ++pos;
    if (length == 0) {
        return REPLACEMENT;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (pos >= text.size()) {
            return REPLACEMENT;
        }
        auto byte = static_cast<unsigned char>(text[pos]);
        bool valid = i == 1 ? secondByteValid(lead, byte) : isContinuation(byte);
        if (!valid) {
            // The offending byte stays unconsumed and becomes the next call's lead: E2 41 gives
            // U+FFFD, then 'A'.
            return REPLACEMENT;
        }
        // Each step appends six payload bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        codepoint = (codepoint << 6) | (byte & 0x3F);
        ++pos;
    }
    return codepoint;
}

void append(std::string& out, char32_t codepoint) {
    // Encoding these values as they are would produce bytes that decode rejects.
    if (codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF)) {
        codepoint = REPLACEMENT;
    }
    // The smallest fitting length is chosen, since decode refuses overlong forms.
    if (codepoint < 0x80) {
        out.push_back(static_cast<char>(codepoint));
    } else if (codepoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codepoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codepoint & 0x3F)));
    } else if (codepoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codepoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codepoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codepoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codepoint & 0x3F)));
    }
}

}  // namespace kit::utf8
