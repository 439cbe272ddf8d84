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
    mGrapheme.reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) {
        mGrapheme.reset();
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

void TextBreaks::find(const std::u32string& chars, std::vector<std::uint8_t>& flags) {
    flags.assign(chars.size() + 1, 0);
    if (!mLine || !mGrapheme) {
        fallback(chars, flags);
        return;
    }
    mUtf16.clear();
    mCharOf.clear();
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const auto codepoint = static_cast<UChar32>(chars[i]);
        const auto index = static_cast<std::uint32_t>(i);
        if (codepoint > 0xFFFF) {
            mUtf16.push_back(static_cast<char16_t>(U16_LEAD(codepoint)));
            mUtf16.push_back(static_cast<char16_t>(U16_TRAIL(codepoint)));
            mCharOf.push_back(index);
            mCharOf.push_back(index);
        } else {
            mUtf16.push_back(static_cast<char16_t>(codepoint));
            mCharOf.push_back(index);
        }
    }
    mCharOf.push_back(static_cast<std::uint32_t>(chars.size()));
    mark(*mLine, LINE, flags);
    mark(*mGrapheme, GRAPHEME, flags);
}

void TextBreaks::mark(icu::BreakIterator& iterator, std::uint8_t bit,
                      std::vector<std::uint8_t>& flags) {
    UErrorCode status = U_ZERO_ERROR;
    UText text = UTEXT_INITIALIZER;
    utext_openUChars(&text, mUtf16.data(), static_cast<int64_t>(mUtf16.size()), &status);
    iterator.setText(&text, status);
    if (U_FAILURE(status)) {
        utext_close(&text);
        return;
    }
    for (int32_t at = iterator.first(); at != icu::BreakIterator::DONE; at = iterator.next()) {
        flags[mCharOf[static_cast<std::size_t>(at)]] |= bit;
    }
    // The iterator keeps a shallow clone: it reads mUtf16 until the next setText, and nothing
    // calls it before then.
    utext_close(&text);
}

void TextBreaks::fallback(const std::u32string& chars, std::vector<std::uint8_t>& flags) const {
    for (std::size_t i = 0; i <= chars.size(); ++i) {
        flags[i] |= GRAPHEME;
        if (i > 0 && (chars[i - 1] == U' ' || chars[i - 1] == U'\t')) {
            flags[i] |= LINE;
        }
    }
}

}  // namespace kit
