/*
 * Declares the parser that fills a StyledText with characters, styles, links, bullets and
 * alignments. The constructor clears the output and sets the base style; a single call of
 * parsePlain() or parseHtml() then fills it and ends by tidying up the links and bullets. Open
 * elements and the current style index carry the state from tag to tag.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

#include "kit/text/StyledText.h"
#include "kit/text/TextFormat.h"
#include "platform/FontMetrics.h"

namespace kit {

// Turns plain text or the HTML subset into styled rendered characters. Malformed markup is
// read leniently: a '<' or '&' that starts no tag or entity is text, unknown tags are
// dropped with their text kept, closing tags without an opening one do nothing.
class TextParser {
public:
    static constexpr std::size_t MAX_OPEN_ELEMENTS = 128;
    static constexpr float MIN_SIZE = 1;
    static constexpr float MAX_SIZE = 1000;

    // Keeps references to metrics and out, so both must outlive the parser; format is only read
    // here.
    TextParser(platform::FontMetrics& metrics, const TextFormat& format, StyledText& out);

    // Use a new parser for each text: only the constructor clears the output and the state.
    void parsePlain(std::string_view text);
    void parseHtml(std::string_view html);

private:
    enum class Tag : std::uint8_t { Other, B, I, U, Font, A, Br, P, Li };

    // An open styling element and what it changes.
    struct Element {
        // An empty optional means the element leaves that property as inherited.
        Tag tag = Tag::Other;
        std::optional<bool> bold;
        std::optional<bool> italic;
        std::optional<bool> underline;
        std::optional<std::uint32_t> color;
        std::optional<float> size;
        bool relativeSize = false;
        std::optional<platform::FontFaceId> face;
        // Index into the output's links, or -1 for none.
        int link = -1;
    };

    // Views into the markup, valid only while the parsed text lives.
    struct Attribute {
        std::string_view name;
        std::string_view value;
    };
    static constexpr std::size_t MAX_ATTRIBUTES = 16;
    using Attributes = std::vector<Attribute>;

    using StyleKey = std::tuple<platform::FontFaceId, float, bool, bool, std::uint32_t, bool>;

    void addText(char32_t codepoint);
    void addChar(char32_t codepoint, std::uint8_t flags);
    void addBreak();
    bool lineHasContent() const;
    void finish();

    // On success pos moves past the tag; on failure it stays put.
    bool readTag(std::string_view html, std::size_t& pos);
    std::size_t findTagEnd(std::string_view html, std::size_t pos);
    bool readEntity(std::string_view html, std::size_t& pos, char32_t& codepoint) const;
    void readAttributes(std::string_view text);
    void handleTag(std::string_view name, bool closing);
    void openElement(Element element);
    void closeElement(Tag tag);
    Element fontElement() const;
    Element linkElement();
    std::optional<std::string_view> attribute(std::string_view name) const;
    TextAlign paragraphAlign() const;
    void setParagraphAlign(TextAlign align);
    std::string decodeAttribute(std::string_view value) const;

    void restyle();
    std::uint32_t styleIndex(const TextStyle& style);

    platform::FontMetrics& mMetrics;
    StyledText& mOut;
    TextStyle mBaseStyle;
    float mMarkupScale = 1;
    TextAlign mBaseAlign;
    // Index into the output's style table, refreshed by restyle().
    std::uint32_t mStyle = 0;
    int mLink = -1;
    bool mInListItem = false;
    bool mAfterCarriageReturn = false;
    // Position from which no '>' follows; npos until a search has failed.
    std::size_t mNoTagEndFrom = std::string_view::npos;
    bool mNoCommentEnd = false;
    std::vector<Element> mOpen;
    Attributes mAttributes;
};

}  // namespace kit
