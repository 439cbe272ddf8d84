#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kit/Geometry.h"

namespace kit {
class TextLayout;
}

namespace app {

// Where the links of an HTML text lie in its rendered text, and which rectangles cover them
// once the text is laid out. The links are the text engine's own: the parse that decides
// which characters are drawn as a link also gives their range and address, so a link button
// can never drift off the words it stands for (stray '<', comments, unknown elements,
// entities, upper-case tags and line breaks inside tags all read alike).
class LinkLocator {
public:
    struct Link {
        std::string url;          // the href, entities decoded
        std::string name;         // the characters drawn as the link
        std::uint32_t firstChar;  // rendered character indices, inclusive
        std::uint32_t lastChar;
    };

    // The box of a rendered character; none for an invisible one (a line break).
    using CharBox = std::function<std::optional<kit::Rectangle>(std::uint32_t index)>;

    static std::vector<Link> findLinks(const kit::TextLayout& layout);

    // The rectangles over a link's characters, one per line it spans, in a field
    // `fieldWidth` wide; none when neither end has a visible character.
    static std::vector<kit::Rectangle> areas(const Link& link, const CharBox& boxOf,
                                             double fieldWidth);
};

}  // namespace app
