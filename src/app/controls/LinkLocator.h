#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/Geometry.h"

namespace app {

// Where the links of an HTML text lie in its rendered text, and which rectangles cover them
// once the text is laid out. Anchors count only when written in lower case with an href;
// every other tag is markup. Positions follow the text engine: each line break it makes is
// one character, and so is each character entity.
class LinkLocator {
public:
    struct Link {
        std::string url;
        std::string name;         // the anchor's source text
        std::uint32_t firstChar;  // rendered character indices, inclusive
        std::uint32_t lastChar;
    };

    // The box of a rendered character; none for an invisible one (a line break).
    using CharBox = std::function<std::optional<kit::Rectangle>(std::uint32_t index)>;

    static std::vector<Link> findLinks(std::string_view html);

    // The rectangles over a link's characters, one per line it spans, in a field
    // `fieldWidth` wide; none when neither end has a visible character.
    static std::vector<kit::Rectangle> areas(const Link& link, const CharBox& boxOf,
                                             double fieldWidth);

    // How many characters a piece of HTML source renders as: tags count nothing except
    // line-break tags, paragraph ends and list-item ends (one each) and paragraphs or list
    // items that open on a line with text; an entity counts one.
    static std::uint32_t renderedLength(std::string_view html);
};

}  // namespace app
