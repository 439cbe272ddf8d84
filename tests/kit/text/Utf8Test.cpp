/*
 * Checks the kit::utf8 decoder and encoder against exact code points, with most cases on malformed
 * bytes. decodeAll steps through a string with decode, and the round-trip test feeds it what
 * append wrote.
 */
#include "kit/text/Utf8.h"

#include <gtest/gtest.h>

namespace {

std::u32string decodeAll(std::string_view text) {
    std::u32string out;
    std::size_t pos = 0;
    // Ends only because decode moves pos forward on every call, for invalid bytes too.
    while (pos < text.size()) {
        out.push_back(kit::utf8::decode(text, pos));
    }
    return out;
}

TEST(Utf8Test, DecodesEachSequenceToOneCodePoint) {
    struct Case {
        std::string_view bytes;
        std::u32string codepoints;
    };
    // "\xe2\x82" is a valid start cut short and gives one U+FFFD, but in "\xe0\x80\xaf" no byte
    // can continue the one before it, so it gives three. The NUL case passes its length, since the
    // literal would otherwise end at once.
    const Case cases[] = {
        {"az", U"az"},
        {"\xc3\xa9", U"\u00e9"},
        {"\xe2\x82\xac", U"\u20ac"},
        {"\xf0\x9f\x98\x80", U"\U0001F600"},
        {"\xef\xbf\xbd", U"\uFFFD"},
        {"\xf4\x8f\xbf\xbf", U"\U0010FFFF"},
        // Invalid: each maximal bad prefix is one U+FFFD and decoding resynchronises.
        {"a\xff"
         "b",
         U"a\uFFFDb"},
        {"\x80\x80", U"\uFFFD\uFFFD"},
        {"\xc0\xaf", U"\uFFFD\uFFFD"},                      // overlong
        {"\xe0\x80\xaf", U"\uFFFD\uFFFD\uFFFD"},            // overlong three-byte form
        {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},            // surrogate
        {"\xf4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
        {"\xe2\x82"
         "a",
         U"\uFFFDa"},  // cut sequence
        {"\xe2\x82", U"\uFFFD"},
        {std::string_view("\0x", 2), std::u32string(U"\0x", 2)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodeAll(c.bytes), c.codepoints) << testing::PrintToString(c.bytes);
    }
}

TEST(Utf8Test, EncodingRoundTrips) {
    std::string out;
    for (char32_t cp : {U'a', char32_t{0xE9}, char32_t{0x20AC}, char32_t{0x1F600}}) {
        kit::utf8::append(out, cp);
    }
    EXPECT_EQ(out, "a\u00e9\u20ac\U0001F600");
    EXPECT_EQ(decodeAll(out), U"a\u00e9\u20ac\U0001F600");
    // Values that are not valid code points, a surrogate and one past U+10FFFF, are written as
    // U+FFFD, so the output stays valid UTF-8.
    std::string bad;
    kit::utf8::append(bad, 0xD800);
    kit::utf8::append(bad, 0x110000);
    EXPECT_EQ(bad, "\uFFFD\uFFFD");
}

}  // namespace
