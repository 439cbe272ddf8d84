#include "kit/text/TextBreaks.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

#include <cstdio>

namespace kit {

TextBreaks& TextBreaks::instance() {
    static TextBreaks breaks;
    return breaks;
}

TextBreaks::TextBreaks() {
    UErrorCode status = U_ZERO_ERROR;
    mLine.reset(icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) {
        std::fprintf(stderr, "kit: no line break rules (%s); lines break at spaces only\n",
                     u_errorName(status));
        mLine.reset();
    }
    status = U_ZERO_ERROR;
    mCharacter.reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) {
        mCharacter.reset();
    }
}

TextBreaks::~TextBreaks() = default;

bool TextBreaks::isIgnorable(char32_t codepoint) {
    // The common ones first: this runs for every character measured.
    if (codepoint < 0xAD) {
        return false;
    }
    return u_hasBinaryProperty(static_cast<UChar32>(codepoint),
                               UCHAR_DEFAULT_IGNORABLE_CODE_POINT) != 0;
}

void TextBreaks::setText(const std::u32string& chars) {
    mChars = &chars;
    mUtf16.clear();
    mCharOf.clear();
    mUtf16Of.clear();
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const auto codepoint = static_cast<UChar32>(chars[i]);
        const auto index = static_cast<std::uint32_t>(i);
        mUtf16Of.push_back(static_cast<std::int32_t>(mUtf16.size()));
        if (codepoint > 0xFFFF) {
            mUtf16.push_back(static_cast<char16_t>(U16_LEAD(codepoint)));
            mUtf16.push_back(static_cast<char16_t>(U16_TRAIL(codepoint)));
            mCharOf.push_back(index);
        } else {
            mUtf16.push_back(static_cast<char16_t>(codepoint));
        }
        mCharOf.push_back(index);
    }
    mUtf16Of.push_back(static_cast<std::int32_t>(mUtf16.size()));
    mCharOf.push_back(static_cast<std::uint32_t>(chars.size()));
    point(mLine.get());
    mCharacterSet = false;
}

// The iterator keeps a shallow clone of the text: it reads mUtf16 until the next setText.
void TextBreaks::point(icu::BreakIterator* iterator) const {
    if (!iterator) {
        return;
    }
    UErrorCode status = U_ZERO_ERROR;
    UText text = UTEXT_INITIALIZER;
    utext_openUChars(&text, mUtf16.data(), static_cast<int64_t>(mUtf16.size()), &status);
    iterator->setText(&text, status);
    utext_close(&text);
}

// Only a word wider than its box needs character boundaries: they are looked for then.
icu::BreakIterator* TextBreaks::characters() const {
    if (!mCharacterSet) {
        point(mCharacter.get());
        mCharacterSet = true;
    }
    return mCharacter.get();
}

bool TextBreaks::isSpace(std::uint32_t index) const {
    const char32_t c = (*mChars)[index];
    return c == U' ' || c == U'\t';
}

// ICU's preceding() gives the last boundary before an offset; the offset of the character
// after `at` makes that the last boundary at or before `at` (an offset inside a surrogate pair
// would move to the pair's start first).
std::uint32_t TextBreaks::lineBreakBefore(std::uint32_t first, std::uint32_t at) const {
    if (!mLine || !mCharacter) {
        for (std::uint32_t i = at; i > first; --i) {
            if (isSpace(i - 1)) {
                return i;
            }
        }
        return first;
    }
    const std::int32_t found = mLine->preceding(mUtf16Of[at + 1]);
    if (found == icu::BreakIterator::DONE || found <= mUtf16Of[first]) {
        return first;
    }
    return mCharOf[static_cast<std::size_t>(found)];
}

std::uint32_t TextBreaks::characterBefore(std::uint32_t first, std::uint32_t at) const {
    if (!mCharacter) {
        return at > first ? at : first;
    }
    const std::int32_t found = characters()->preceding(mUtf16Of[at + 1]);
    if (found == icu::BreakIterator::DONE || found <= mUtf16Of[first]) {
        return first;
    }
    return mCharOf[static_cast<std::size_t>(found)];
}

std::uint32_t TextBreaks::characterAfter(std::uint32_t index) const {
    const auto end = static_cast<std::uint32_t>(mChars->size());
    if (!mCharacter) {
        return index < end ? index + 1 : end;
    }
    const std::int32_t found = characters()->following(mUtf16Of[index]);
    return found == icu::BreakIterator::DONE ? end : mCharOf[static_cast<std::size_t>(found)];
}

}  // namespace kit
