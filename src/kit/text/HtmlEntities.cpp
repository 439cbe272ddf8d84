/*
 * Looks up character entity names in two constant tables: one pairs each name with its code point,
 * the other holds names alone and derives the code point from the position.
 */
#include "kit/text/HtmlEntities.h"

#include <array>
#include <utility>

namespace kit {

namespace {

// U+00A0 to U+00FF in order.
constexpr std::array<std::string_view, 96> LATIN1_NAMES = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",
    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn",
    "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",
    "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde",
    "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave",
    "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde",
    "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",
    "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",
    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};

// Entities outside the Latin-1 block, or below it, so each needs its own code point. The declared
// size must match the number of entries: a larger one would leave pairs with an empty name, which
// an empty lookup would then match.
constexpr std::array<std::pair<std::string_view, char32_t>, 27> OTHER_ENTITIES = {{
    {"amp", U'&'},      {"lt", U'<'},       {"gt", U'>'},       {"quot", U'"'},
    {"apos", U'\''},    {"euro", 0x20AC},   {"ndash", 0x2013},  {"mdash", 0x2014},
    {"lsquo", 0x2018},  {"rsquo", 0x2019},  {"sbquo", 0x201A},  {"ldquo", 0x201C},
    {"rdquo", 0x201D},  {"bdquo", 0x201E},  {"bull", 0x2022},   {"hellip", 0x2026},
    {"trade", 0x2122},  {"OElig", 0x0152},  {"oelig", 0x0153},  {"Scaron", 0x0160},
    {"scaron", 0x0161}, {"Yuml", 0x0178},   {"dagger", 0x2020}, {"Dagger", 0x2021},
    {"permil", 0x2030}, {"lsaquo", 0x2039}, {"rsaquo", 0x203A},
}};

}  // namespace

// Both searches are linear and compare exactly, so "dagger" and "Dagger" are different entities,
// and so are "yuml" and "Yuml", which sit in different tables.
std::optional<char32_t> namedEntity(std::string_view name) {
    for (const auto& [entityName, codepoint] : OTHER_ENTITIES) {
        if (entityName == name) {
            return codepoint;
        }
    }
    // The index is the offset from U+00A0: "copy" is at index 9 and gives 0xA9. Inserting or
    // reordering a name would shift the others.
    for (std::size_t i = 0; i < LATIN1_NAMES.size(); ++i) {
        if (LATIN1_NAMES[i] == name) {
            return static_cast<char32_t>(0xA0 + i);
        }
    }
    return std::nullopt;
}

}  // namespace kit
