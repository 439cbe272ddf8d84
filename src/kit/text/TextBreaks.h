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
// A layout hands over its text once (setText) and then asks about the places it overflows;
// ICU looks only around them, so a long text that wraps often costs little more than one
// that fits.
class TextBreaks {
public:
    static TextBreaks& instance();

    // The text that the questions below are about, until the next call.
    void setText(const std::u32string& chars);
    // The last line-break opportunity after `first` and at or before `at`; `first` when there
    // is none. Without ICU's data the lines break after spaces and tabs only.
    std::uint32_t lineBreakBefore(std::uint32_t first, std::uint32_t at) const;
    // The last boundary of a user-perceived character after `first` and at or before `at`;
    // `first` when there is none.
    std::uint32_t characterBefore(std::uint32_t first, std::uint32_t at) const;
    // The first boundary of a user-perceived character after `index`.
    std::uint32_t characterAfter(std::uint32_t index) const;

    // Characters that take no room and draw nothing: zero-width spaces and joiners, variation
    // selectors, the word joiner, the soft hyphen and the other default-ignorable code points.
    static bool isIgnorable(char32_t codepoint);

    TextBreaks(const TextBreaks&) = delete;
    TextBreaks& operator=(const TextBreaks&) = delete;
    ~TextBreaks();

private:
    TextBreaks();
    bool isSpace(std::uint32_t index) const;
    void point(icu::BreakIterator* iterator) const;
    icu::BreakIterator* characters() const;

    std::unique_ptr<icu::BreakIterator> mLine;
    std::unique_ptr<icu::BreakIterator> mCharacter;
    const std::u32string* mChars = nullptr;
    std::u16string mUtf16;
    std::vector<std::uint32_t> mCharOf;  // UTF-16 index -> char index
    std::vector<std::int32_t> mUtf16Of;  // char index -> UTF-16 index
    mutable bool mCharacterSet = false;  // whether mCharacter reads the current text
};

}  // namespace kit
