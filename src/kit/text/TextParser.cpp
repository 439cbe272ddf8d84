/*
 * Builds styled characters from plain text or simple HTML in one forward pass. At each position
 * parseHtml() tries a tag, then an entity, and otherwise decodes one UTF-8 character. Text goes
 * through addText(), which folds line ends; tags go to handleTag(), which emits breaks and records
 * bullets and alignment, or changes the stack mOpen. After a change of that stack restyle()
 * recomputes the current style and link, which addChar() applies to what follows. Links, bullets
 * and alignments hold indexes into the characters emitted so far, so a break has to be added
 * before such an index is taken.
 */
#include "kit/text/TextParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "kit/text/HtmlEntities.h"
#include "kit/text/Utf8.h"

namespace kit {

namespace {

// Marks a link that owns no character yet; addChar() replaces it, and finish() drops the links
// that still carry it.
constexpr std::uint32_t NO_CHAR = std::numeric_limits<std::uint32_t>::max();
// Bounds the search for ';', so a stray '&' costs a look at 13 characters at most, however long
// the text is.
constexpr std::size_t MAX_ENTITY_LENGTH = 12;  // between '&' and ';'

// ASCII only and independent of the locale, so the bytes of multi-byte UTF-8 characters pass
// unchanged.
char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

bool isAsciiAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool isHexDigit(char c) {
    return isAsciiDigit(c) || (lower(c) >= 'a' && lower(c) <= 'f');
}

// Expects a character that passed isHexDigit(): 'b' and 'B' both give 1 + 10 = 11.
unsigned hexValue(char c) {
    return isAsciiDigit(c) ? static_cast<unsigned>(c - '0')
                           : static_cast<unsigned>(lower(c) - 'a' + 10);
}

// "#RRGGBB", "#RGB", "0xRRGGBB" or bare hex digits.
std::optional<std::uint32_t> parseColor(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
    } else if (text.size() > 2 && text[0] == '0' && lower(text[1]) == 'x') {
        text.remove_prefix(2);
    }
    if ((text.size() != 6 && text.size() != 3) ||
        !std::all_of(text.begin(), text.end(), isHexDigit)) {
        return std::nullopt;
    }
    std::uint32_t color = 0;
    // Three digits are doubled one by one: "1A3" grows through 0x1, 0x11, 0x11A, 0x11AA and
    // 0x11AA3 to 0x11AA33. The length check above keeps the result within 24 bits.
    for (char c : text) {
        color = (color << 4) | hexValue(c);
        if (text.size() == 3) {
            color = (color << 4) | hexValue(c);
        }
    }
    return color;
}

// from_chars() reads the longest numeric prefix, so "12px" gives 12. It refuses leading spaces and
// '+', which is why callers trim or strip them first, and it accepts "inf" and "nan", hence the
// isfinite() test.
std::optional<float> parseNumber(std::string_view text) {
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end == text.data() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// An unknown word gives nullopt, which leaves the inherited weight alone. Numbers split at 600:
// "600" is bold, "500" is not.
std::optional<bool> parseWeight(std::string_view text) {
    text = trim(text);
    if (equalsIgnoreCase(text, "bold") || equalsIgnoreCase(text, "bolder")) {
        return true;
    }
    if (equalsIgnoreCase(text, "normal") || equalsIgnoreCase(text, "lighter")) {
        return false;
    }
    auto weight = parseNumber(text);
    if (!weight) {
        return std::nullopt;
    }
    return *weight >= 600;
}

// Accepts Unicode code points other than 0 and the surrogates D800 to DFFF.
bool isCharValid(std::uint32_t value) {
    return value != 0 && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
}

}  // namespace

TextParser::TextParser(platform::FontMetrics& metrics, const TextFormat& format, StyledText& out)
    : mMetrics(metrics), mOut(out), mBaseAlign(format.align) {
    mOut.clear();
    mBaseStyle.font.face = mMetrics.faceId(format.font);
    // std::clamp() would pass a NaN through, and a NaN size never equals itself, so styleIndex()
    // would add a new entry on each lookup. The default size takes its place.
    float size = std::isfinite(format.size) ? format.size : TextFormat{}.size;
    mBaseStyle.font.size = std::clamp(size, MIN_SIZE, MAX_SIZE);
    // A scale of zero or less would wipe out or invert the sizes given in markup, so it falls back
    // to 1.
    mMarkupScale =
        std::isfinite(format.markupScale) && format.markupScale > 0 ? format.markupScale : 1.0f;
    mBaseStyle.font.bold = format.bold;
    mBaseStyle.font.italic = format.italic;
    // Keeps the 24 bits that parseColor() can yield, so the same colour from the format and from
    // markup shares one style entry.
    mBaseStyle.color = format.color & 0xFFFFFF;
    mBaseStyle.underline = format.underline;
    // Registers the base style while no element is open, so text ahead of the first tag already
    // has a valid style index.
    restyle();
}

void TextParser::parsePlain(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        addText(utf8::decode(text, pos));
    }
    finish();
}

void TextParser::parseHtml(std::string_view html) {
    std::size_t pos = 0;
    while (pos < html.size()) {
        char c = html[pos];
        // A failed readTag() or readEntity() leaves pos where it was, so the branch further down
        // can emit the '<' or '&' itself: "a < b" stays as typed.
        if (c == '<' && readTag(html, pos)) {
            continue;
        }
        char32_t entity = 0;
        if (c == '&' && readEntity(html, pos, entity)) {
            addText(entity);
            continue;
        }
        if (c == '<' || c == '&') {
            ++pos;
            addText(static_cast<char32_t>(c));
            continue;
        }
        // White space is not collapsed as in a browser: a newline in the markup becomes a line
        // break.
        addText(utf8::decode(html, pos));
    }
    finish();
}

void TextParser::addText(char32_t codepoint) {
    // CR LF is one line end.
    if (codepoint == U'\n' && mAfterCarriageReturn) {
        mAfterCarriageReturn = false;
        return;
    }
    bool isBreak =
        codepoint == U'\n' || codepoint == U'\r' || codepoint == 0x2028 || codepoint == 0x2029;
    if (isBreak) {
        addBreak();
    } else {
        addChar(codepoint, 0);
    }
    // Set after addBreak(), which clears the flag. In "\r\n" the '\r' emits the break and the '\n'
    // is swallowed; in "\r<br>\n" the tag clears the flag, so the '\n' makes a break of its own.
    mAfterCarriageReturn = codepoint == U'\r';
}

// chars, styles and flags grow in step, one entry each per character, so a single index serves all
// three.
void TextParser::addChar(char32_t codepoint, std::uint8_t flags) {
    auto index = static_cast<std::uint32_t>(mOut.chars.size());
    if (mInListItem) {
        flags |= StyledText::LIST_ITEM;
    }
    mOut.chars.push_back(codepoint);
    mOut.styles.push_back(mStyle);
    mOut.flags.push_back(flags);
    // Only the innermost open link gets the character. Breaks count too, so a link may span
    // several lines.
    if (mLink >= 0) {
        auto& link = mOut.links[static_cast<std::size_t>(mLink)];
        if (link.firstChar == NO_CHAR) {
            link.firstChar = index;
        }
        link.lastChar = index;
    }
}

void TextParser::addBreak() {
    addChar(U'\n', StyledText::BREAK);
    mAfterCarriageReturn = false;
}

// Tests the flag of the last character. Both an empty text and one that ends in a break answer
// false, so a block tag there adds no empty line.
bool TextParser::lineHasContent() const {
    return !mOut.chars.empty() && (mOut.flags.back() & StyledText::BREAK) == 0;
}

// Runs once, after the last character: erasing and sorting links invalidates the indexes held in
// mLink and in the open elements.
void TextParser::finish() {
    auto& links = mOut.links;
    links.erase(std::remove_if(links.begin(), links.end(),
                               [](const TextLink& link) { return link.firstChar == NO_CHAR; }),
                links.end());
    // A link nested in another was opened later but may start earlier.
    std::stable_sort(links.begin(), links.end(), [](const TextLink& a, const TextLink& b) {
        return a.firstChar < b.firstChar;
    });
    auto count = static_cast<std::uint32_t>(mOut.chars.size());
    auto& bullets = mOut.bullets;
    // Drops the bullet of a trailing list item that got no character. An empty but closed item
    // stays, because its closing tag added a break at that index.
    bullets.erase(std::remove_if(bullets.begin(), bullets.end(),
                                 [count](const TextBullet& b) { return b.firstChar >= count; }),
                  bullets.end());
}

bool TextParser::readTag(std::string_view html, std::size_t& pos) {
    if (pos + 1 >= html.size()) {
        return false;
    }
    char next = html[pos + 1];
    if (next == '!') {
        // Comments run to "-->", other declarations to the first '>'.
        if (html.substr(pos, 4) == "<!--" && !mNoCommentEnd) {
            auto end = html.find("-->", pos + 4);
            if (end != std::string_view::npos) {
                pos = end + 3;
                return true;
            }
            // No "-->" from here means none further on either, so later comment openers skip the
            // search. The opener is then read like any other declaration, up to the next '>'.
            mNoCommentEnd = true;
        }
        auto end = findTagEnd(html, pos);
        if (end == std::string_view::npos) {
            return false;
        }
        pos = end + 1;
        return true;
    }
    // Anything else after '<' is text, as in "1 < 2" or "<3". A '?' tag ends up with an empty
    // name, which handleTag() ignores.
    if (!isAsciiAlpha(next) && next != '/' && next != '?') {
        return false;
    }
    auto end = findTagEnd(html, pos);
    if (end == std::string_view::npos) {
        return false;
    }
    std::string_view inner = html.substr(pos + 1, end - pos - 1);
    pos = end + 1;
    bool closing = !inner.empty() && inner.front() == '/';
    if (closing) {
        inner.remove_prefix(1);
    }
    std::size_t nameLength = 0;
    while (nameLength < inner.size() &&
           (isAsciiAlpha(inner[nameLength]) || isAsciiDigit(inner[nameLength]))) {
        ++nameLength;
    }
    // Has to precede handleTag(), which looks attributes up in mAttributes. It also clears those
    // of the previous tag, even for a closing tag.
    readAttributes(inner.substr(nameLength));
    handleTag(inner.substr(0, nameLength), closing);
    return true;
}

std::size_t TextParser::findTagEnd(std::string_view html, std::size_t pos) {
    // Once a '<' has found no '>', none after it will: remembering that keeps a text full
    // of stray '<' linear.
    if (pos >= mNoTagEndFrom) {
        return std::string_view::npos;
    }
    auto end = html.find('>', pos + 1);
    if (end == std::string_view::npos) {
        mNoTagEndFrom = pos;
    }
    return end;
}

// Moves pos and sets codepoint only on success. The window holds the longest body plus its ';', so
// a body of 13 characters finds no end and stays text.
bool TextParser::readEntity(std::string_view html, std::size_t& pos, char32_t& codepoint) const {
    auto window = html.substr(pos + 1, MAX_ENTITY_LENGTH + 1);
    auto length = window.find(';');
    if (length == std::string_view::npos || length == 0) {
        return false;
    }
    std::string_view body = window.substr(0, length);
    auto semicolon = pos + 1 + length;
    if (body.front() != '#') {
        auto named = namedEntity(body);
        if (!named) {
            return false;
        }
        codepoint = *named;
        pos = semicolon + 1;
        return true;
    }
    body.remove_prefix(1);
    bool hex = !body.empty() && lower(body.front()) == 'x';
    if (hex) {
        body.remove_prefix(1);
    }
    if (body.empty()) {
        return false;
    }
    // Kept in 64 bits and capped at 0x110000 before it is narrowed: "&#x100000041;" would
    // otherwise wrap to 0x41 and show an 'A' instead of the replacement character.
    std::uint64_t value = 0;
    for (char c : body) {
        if (hex ? !isHexDigit(c) : !isAsciiDigit(c)) {
            return false;
        }
        value = value * (hex ? 16 : 10) + (hex ? hexValue(c) : static_cast<unsigned>(c - '0'));
    }
    // At most 11 digits fit the window, so the value cannot overflow 64 bits.
    codepoint = isCharValid(static_cast<std::uint32_t>(std::min<std::uint64_t>(value, 0x110000)))
                    ? static_cast<char32_t>(value)
                    : utf8::REPLACEMENT;
    pos = semicolon + 1;
    return true;
}

// Each turn consumes at least one character or reaches the end: a stray '=' without a name is
// skipped together with its value. The stored views point into the markup, so nothing is copied
// here.
void TextParser::readAttributes(std::string_view text) {
    // Only tags have attributes: plain text is parsed without allocating for them.
    mAttributes.clear();
    mAttributes.reserve(MAX_ATTRIBUTES);
    std::size_t i = 0;
    auto skipSpace = [&] {
        while (i < text.size() && (isSpace(text[i]) || text[i] == '/')) {
            ++i;
        }
    };
    while (i < text.size()) {
        skipSpace();
        std::size_t nameStart = i;
        while (i < text.size() && !isSpace(text[i]) && text[i] != '=' && text[i] != '/') {
            ++i;
        }
        std::string_view name = text.substr(nameStart, i - nameStart);
        while (i < text.size() && isSpace(text[i])) {
            ++i;
        }
        std::string_view value;
        // A name without '=' keeps an empty value. Spaces around '=' are allowed, so "size = 12"
        // reads like "size=12".
        if (i < text.size() && text[i] == '=') {
            ++i;
            while (i < text.size() && isSpace(text[i])) {
                ++i;
            }
            if (i < text.size() && (text[i] == '"' || text[i] == '\'')) {
                auto close = text.find(text[i], i + 1);
                // A quote that never closes takes the rest of the tag as its value.
                std::size_t valueEnd = close == std::string_view::npos ? text.size() : close;
                value = text.substr(i + 1, valueEnd - i - 1);
                i = close == std::string_view::npos ? text.size() : close + 1;
            } else {
                // An unquoted value ends at white space only, so the slashes of a link address
                // stay in it.
                std::size_t valueStart = i;
                while (i < text.size() && !isSpace(text[i])) {
                    ++i;
                }
                value = text.substr(valueStart, i - valueStart);
            }
        }
        // Attributes past the limit are still scanned but not stored.
        if (!name.empty() && mAttributes.size() < MAX_ATTRIBUTES) {
            mAttributes.push_back({name, value});
        }
    }
}

// Br, P and Li are handled at once and never enter mOpen, so their closing tags act without a
// matching opening one. The other known tags go on to the element stack below.
void TextParser::handleTag(std::string_view name, bool closing) {
    static constexpr std::pair<std::string_view, Tag> TAGS[] = {
        {"b", Tag::B}, {"i", Tag::I},   {"u", Tag::U}, {"font", Tag::Font},
        {"a", Tag::A}, {"br", Tag::Br}, {"p", Tag::P}, {"li", Tag::Li},
    };
    Tag tag = Tag::Other;
    for (const auto& [tagName, value] : TAGS) {
        if (equalsIgnoreCase(name, tagName)) {
            tag = value;
        }
    }
    switch (tag) {
        case Tag::Other:
            return;
        case Tag::Br:
            addBreak();
            return;
        case Tag::P:
            // A paragraph that starts on a line with text ends the one before it.
            if (closing || lineHasContent()) {
                // A closing tag always breaks, an opening one only after text: "a<p>b</p><p>c"
                // gives "a", "b" and "c" on lines of their own with no empty line between.
                addBreak();
            }
            mInListItem = false;
            // Comes after the break, so the new alignment starts with the next line's first
            // character.
            setParagraphAlign(closing ? mBaseAlign : paragraphAlign());
            return;
        case Tag::Li:
            if (closing) {
                // Added while mInListItem is still set, so the break carries the LIST_ITEM flag of
                // the line it ends.
                addBreak();
                mInListItem = false;
                return;
            }
            if (lineHasContent()) {
                // This break ends the line before the item, so it comes before mInListItem is set
                // and before the bullet's index is taken.
                addBreak();
            }
            mInListItem = true;
            {
                auto first = static_cast<std::uint32_t>(mOut.chars.size());
                // Two opening tags with no text between them share one index: the existing bullet
                // takes the current style, which keeps one bullet per position.
                if (!mOut.bullets.empty() && mOut.bullets.back().firstChar == first) {
                    mOut.bullets.back().style = mStyle;
                } else {
                    mOut.bullets.push_back({first, mStyle});
                }
            }
            return;
        default:
            break;
    }
    if (closing) {
        closeElement(tag);
        return;
    }
    Element element;
    switch (tag) {
        case Tag::B:
            element.bold = true;
            break;
        case Tag::I:
            element.italic = true;
            break;
        case Tag::U:
            element.underline = true;
            break;
        case Tag::Font:
            element = fontElement();
            break;
        case Tag::A:
            element = linkElement();
            break;
        default:
            break;
    }
    element.tag = tag;
    openElement(std::move(element));
}

void TextParser::openElement(Element element) {
    if (mOpen.size() >= MAX_OPEN_ELEMENTS) {
        return;
    }
    mOpen.push_back(std::move(element));
    restyle();
}

// Closes the innermost element of that tag, wherever it sits in the stack: after "<b><i></b>" the
// italic element stays open.
void TextParser::closeElement(Tag tag) {
    auto it = std::find_if(mOpen.rbegin(), mOpen.rend(),
                           [tag](const Element& element) { return element.tag == tag; });
    if (it == mOpen.rend()) {
        return;
    }
    // base() of a reverse iterator points one past its element, so std::next() is needed to reach
    // the element itself.
    mOpen.erase(std::next(it).base());
    restyle();
}

// Values that fail to parse stay nullopt, so restyle() keeps what the outer elements set.
TextParser::Element TextParser::fontElement() const {
    Element element;
    if (auto color = attribute("color")) {
        element.color = parseColor(decodeAttribute(*color));
    }
    if (auto size = attribute("size")) {
        // The decoded string needs a name of its own, because value is a view into it.
        std::string text = decodeAttribute(*size);
        std::string_view value = trim(text);
        // A sign makes the size relative. The '+' is stripped for parseNumber(), while the '-'
        // stays and makes the number negative: "+3" adds 3, "-2" adds -2.
        element.relativeSize = !value.empty() && (value.front() == '+' || value.front() == '-');
        if (!value.empty() && value.front() == '+') {
            value.remove_prefix(1);
        }
        element.size = parseNumber(value);
    }
    if (auto face = attribute("face")) {
        std::string faces = decodeAttribute(*face);
        // Only the first name of a comma-separated list is used; an empty one leaves the face
        // inherited.
        std::string_view first = trim(std::string_view(faces).substr(0, faces.find(',')));
        if (!first.empty()) {
            element.face = mMetrics.faceId(std::string(first));
        }
    }
    if (auto weight = attribute("weight")) {
        element.bold = parseWeight(decodeAttribute(*weight));
    }
    return element;
}

TextParser::Element TextParser::linkElement() {
    Element element;
    auto href = attribute("href");
    // Without href the element still opens, with link -1, so its closing tag does not end an outer
    // link. At the depth limit openElement() would drop the element, so no link is recorded for
    // it.
    if (!href || mOpen.size() >= MAX_OPEN_ELEMENTS) {
        return element;
    }
    element.link = static_cast<int>(mOut.links.size());
    mOut.links.push_back({decodeAttribute(*href), NO_CHAR, NO_CHAR});
    return element;
}

// A missing or unknown value gives the base alignment, not that of the paragraph before.
TextAlign TextParser::paragraphAlign() const {
    static constexpr std::pair<std::string_view, TextAlign> ALIGNS[] = {
        {"left", TextAlign::Left},
        {"center", TextAlign::Center},
        {"right", TextAlign::Right},
        {"justify", TextAlign::Justify},
    };
    auto align = attribute("align");
    if (align) {
        for (const auto& [name, value] : ALIGNS) {
            if (equalsIgnoreCase(trim(*align), name)) {
                return value;
            }
        }
    }
    return mBaseAlign;
}

// aligns lists changes only: an entry holds from its firstChar until the next one, and text before
// the first entry has the base alignment. Neighbouring entries differ and their indexes rise.
void TextParser::setParagraphAlign(TextAlign align) {
    auto first = static_cast<std::uint32_t>(mOut.chars.size());
    auto& aligns = mOut.aligns;
    TextAlign current = aligns.empty() ? mBaseAlign : aligns.back().align;
    if (align == current) {
        return;
    }
    // The last entry covers no character yet, so it is replaced. With a left base, "<p
    // align=center><p>" pushes center at 0, pops it again, finds left already in force and leaves
    // the list empty.
    if (!aligns.empty() && aligns.back().firstChar == first) {
        aligns.pop_back();
        current = aligns.empty() ? mBaseAlign : aligns.back().align;
        if (align == current) {
            return;
        }
    }
    aligns.push_back({first, align});
}

// The first match wins when an attribute is repeated.
std::optional<std::string_view> TextParser::attribute(std::string_view name) const {
    for (const auto& attribute : mAttributes) {
        if (equalsIgnoreCase(attribute.name, name)) {
            return attribute.value;
        }
    }
    return std::nullopt;
}

std::string TextParser::decodeAttribute(std::string_view value) const {
    std::string decoded;
    decoded.reserve(value.size());
    std::size_t pos = 0;
    while (pos < value.size()) {
        char32_t entity = 0;
        if (value[pos] == '&' && readEntity(value, pos, entity)) {
            utf8::append(decoded, entity);
            continue;
        }
        utf8::append(decoded, utf8::decode(value, pos));
    }
    return decoded;
}

// Starts over from the base style and applies the open elements from the outermost to the
// innermost, so inner values win and closing an element needs no undo.
void TextParser::restyle() {
    TextStyle style = mBaseStyle;
    mLink = -1;
    for (const auto& element : mOpen) {
        if (element.bold) {
            style.font.bold = *element.bold;
        }
        if (element.italic) {
            style.font.italic = *element.italic;
        }
        if (element.underline) {
            style.underline = *element.underline;
        }
        if (element.color) {
            style.color = *element.color;
        }
        if (element.size) {
            // Relative sizes build on the size reached so far: at base 12 and scale 2, "+3" gives
            // 12 + 6 = 18, and "-2" nested in it gives 14. Clamping at each level also catches a
            // product that overflowed.
            const float markup = *element.size * mMarkupScale;
            float size = element.relativeSize ? style.font.size + markup : markup;
            style.font.size = std::clamp(size, MIN_SIZE, MAX_SIZE);
        }
        if (element.face) {
            style.font.face = *element.face;
        }
        if (element.link >= 0) {
            mLink = element.link;
        }
    }
    mStyle = styleIndex(style);
}

std::uint32_t TextParser::styleIndex(const TextStyle& style) {
    // A text has a handful of styles: a look along the table costs less than any index, and
    // re-laying out a text then allocates nothing.
    auto keyOf = [](const TextStyle& s) {
        return StyleKey{s.font.face, s.font.size, s.font.bold, s.font.italic, s.color, s.underline};
    };
    // The key has to cover each field that tells styles apart; one left out would merge different
    // looks into one entry.
    const StyleKey key = keyOf(style);
    const auto& table = mOut.styleTable;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (keyOf(table[i]) == key) {
            return static_cast<std::uint32_t>(i);
        }
    }
    mOut.styleTable.push_back(style);
    // table refers to the vector just extended, so its last index is the new entry.
    return static_cast<std::uint32_t>(table.size() - 1);
}

}  // namespace kit
