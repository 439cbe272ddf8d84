// Where the layout breaks lines, case by case, against the boundaries ICU names for the text: a
// wrapped line starts at a line-break opportunity of the Unicode rules, or, when a word is
// wider than the box, at a character boundary (never inside a cluster).
#include <gtest/gtest.h>
#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <memory>
#include <set>

#include "kit/text/TextLayout.h"
#include "kit/text/Utf8.h"
#include "platform/sim/FixedFontMetrics.h"

namespace {

// A text, the box to wrap it in and the lines expected. Each line is given with all characters it
// owns, so a trailing space or zero width space stays in its string.
struct BreakCase {
    const char* name;
    std::string text;
    int widthInChars;  // every character is 5 wide at size 10; ignorable ones take nothing
    std::vector<std::string> lines;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BreakCase. Failures then show the case name instead of the raw bytes.
void PrintTo(const BreakCase& c, std::ostream* out) {
    *out << c.name;
}

// Has to stay above CASES, which cuts substrings from it: objects like these are initialised in
// the order of their definitions within a file.
const std::string SIXTY =
    "abcdefghij"
    "klmnopqrst"
    "uvwxyzabcd"
    "efghijklmn"
    "opqrstuvwx"
    "yzabcdefgh";

// Widths are chosen to fall where a wrong rule would show. Each flag is two code points, so a box
// of 3 has room for half of the second flag, which must still move down whole. A space at a line's
// end hangs: "m to " has five characters in a box of 4.
const BreakCase CASES[] = {
    {"HyphenInAName", "Wójcik-Szczepańska", 12, {"Wójcik-", "Szczepańska"}},
    {"HyphenInASentence",
     "Anna Wójcik-Szczepańska wins",
     14,
     {"Anna Wójcik-", "Szczepańska ", "wins"}},
    {"AfterSlashes", "Ng/Smith/Lee", 9, {"Ng/Smith/", "Lee"}},
    {"NoBreakInsideADate", "12/07/2013", 5, {"12/07", "/2013"}},
    {"AtAZeroWidthSpace", "alpha\u200Bbeta", 6, {"alpha\u200B", "beta"}},
    {"NeverAtANoBreakSpace", "10\u00A0km to go", 7, {"10\u00A0km ", "to go"}},
    {"ANoBreakSpaceGroupWiderThanTheBox", "10\u00A0km to go", 4, {"10\u00A0k", "m to ", "go"}},
    {"BetweenIdeographs", "李娜在中心球场获胜", 4, {"李娜在中", "心球场获", "胜"}},
    {"NotBeforeAnIdeographicFullStop", "中心球场。好", 4, {"中心球", "场。好"}},
    {"BetweenEmoji", "🎾🏆🥇", 2, {"🎾🏆", "🥇"}},
    {"NotInsideAZwjSequence", "👩\u200D👩\u200D👧🎾", 2, {"👩\u200D👩\u200D👧", "🎾"}},
    {"NotBetweenAnEmojiAndItsSkinTone", "👍🏽👍🏽", 1, {"👍🏽", "👍🏽"}},
    {"BetweenFlagsNotInsideOne", "🇩🇪🇫🇷", 3, {"🇩🇪", "🇫🇷"}},
    {"CombiningMarksStayWithTheirLetter",
     "e\u0301e\u0301e\u0301",
     3,
     {"e\u0301", "e\u0301", "e\u0301"}},
    {"ACombiningMarkIsNoBreak", "Cafe\u0301 noir", 5, {"Cafe\u0301 ", "noir"}},
    {"ASixtyCharacterWord",
     SIXTY,
     25,
     {SIXTY.substr(0, 25), SIXTY.substr(25, 25), SIXTY.substr(50)}},
    {"RightToLeftInLogicalOrder", "שלום עולם", 5, {"שלום ", "עולם"}},
    {"GreekAndCyrillicAtSpaces",
     "Ελένη Παπαδοπούλου Анастасия",
     12,
     {"Ελένη ", "Παπαδοπούλου ", "Анастасия"}},
};

// The boundaries ICU itself names for the text, in code point indices.
std::set<std::int32_t> icuBoundaries(const std::u32string& chars, bool lines) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> iterator(
        lines ? icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status)
              : icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    const auto text = icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(chars.data()),
                                                    static_cast<std::int32_t>(chars.size()));
    iterator->setText(text);
    std::set<std::int32_t> boundaries;
    // ICU counts UTF-16 units while the layout counts code points, so each boundary is converted.
    // After one emoji stored as a surrogate pair ICU says 2 and countChar32 gives 1. The set
    // includes both ends of the text.
    for (auto at = iterator->first(); at != icu::BreakIterator::DONE; at = iterator->next()) {
        boundaries.insert(text.countChar32(0, at));
    }
    return boundaries;
}

class LineBreakOpportunityTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreakOpportunityTest, BreaksWhereTheUnicodeRulesAllow) {
    const auto& c = GetParam();
    sim::FixedFontMetrics metrics;
    kit::TextLayout layout(metrics);
    kit::TextFormat format;
    format.size = 10;
    layout.setFormat(format);
    layout.setWordWrap(true);
    layout.setWidth(static_cast<float>(c.widthInChars * 5));
    layout.setText(c.text);

    const auto& chars = layout.renderedChars();
    std::vector<std::string> lines;
    for (const auto& line : layout.lines()) {
        std::string text;
        for (auto i = line.firstChar; i < line.firstChar + line.charCount; ++i) {
            kit::utf8::append(text, chars[i]);
        }
        lines.push_back(text);
    }
    EXPECT_EQ(lines, c.lines);

    const auto lineBreaks = icuBoundaries(chars, true);
    const auto graphemes = icuBoundaries(chars, false);
    const auto& laid = layout.lines();
    // Starts at 1, because the first line begins with the text and not at a break.
    for (std::size_t l = 1; l < laid.size(); ++l) {
        const auto start = static_cast<std::int32_t>(laid[l].firstChar);
        const auto previous = static_cast<std::int32_t>(laid[l - 1].firstChar);
        // upper_bound finds the first boundary strictly after the previous line's start. If it is
        // not beyond this line's start, the line could have been broken there. For the date the
        // next boundary after 0 is the end at 10, beyond the start at 5, so a cut by character is
        // right.
        const bool opportunityInPrevious = lineBreaks.upper_bound(previous) != lineBreaks.end() &&
                                           *lineBreaks.upper_bound(previous) <= start;
        if (lineBreaks.count(start) != 0) {
            continue;
        }
        EXPECT_FALSE(opportunityInPrevious) << "line " << l << " passed a break ICU allows";
        EXPECT_EQ(graphemes.count(start), 1u) << "line " << l << " starts inside a character";
    }
}

// GoogleTest builds the test names from this field, so names must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, LineBreakOpportunityTest, ::testing::ValuesIn(CASES),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
