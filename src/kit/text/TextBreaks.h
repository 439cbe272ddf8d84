#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class BreakIterator;
U_NAMESPACE_END

namespace kit {

// Where a text may be broken, by the Unicode rules (line breaking of UAX #14 and extended
// grapheme clusters of UAX #29) as ICU implements them, so every platform breaks a text alike.
// One instance serves every layout: ICU's iterators are costly to make and cheap to reuse.
class TextBreaks {
public:
    // Bits of one entry of find()'s result; entry i tells about the boundary before char i.
    static constexpr std::uint8_t LINE = 1;      // a line may start here
    static constexpr std::uint8_t GRAPHEME = 2;  // a user-perceived character starts here

    static TextBreaks& instance();

    // One entry per char and one for the end. Without ICU's data every boundary between two
    // code points counts as a grapheme boundary and spaces end the only line breaks.
    void find(const std::u32string& chars, std::vector<std::uint8_t>& flags);

    // Characters that take no room and draw nothing: zero-width spaces and joiners, variation
    // selectors, the word joiner, the soft hyphen and the other default-ignorable code points.
    static bool isIgnorable(char32_t codepoint);

    TextBreaks(const TextBreaks&) = delete;
    TextBreaks& operator=(const TextBreaks&) = delete;
    ~TextBreaks();

private:
    TextBreaks();
    void fallback(const std::u32string& chars, std::vector<std::uint8_t>& flags) const;
    void mark(icu::BreakIterator& iterator, std::uint8_t bit, std::vector<std::uint8_t>& flags);

    std::unique_ptr<icu::BreakIterator> mLine;
    std::unique_ptr<icu::BreakIterator> mGrapheme;
    std::u16string mUtf16;
    std::vector<std::uint32_t> mCharOf;  // UTF-16 index -> char index
};

}  // namespace kit
