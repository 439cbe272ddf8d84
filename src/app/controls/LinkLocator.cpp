/*
 * Turns the text engine's link ranges into named links, then into rectangles for one link at a
 * time. The geometry uses only the boxes of the first and last visible characters found from
 * either end; the lines between are computed from the first box's height, not measured.
 */
#include "controls/LinkLocator.h"

#include <algorithm>
#include <cmath>

#include "kit/text/TextLayout.h"
#include "kit/text/Utf8.h"

namespace app {

namespace {

std::optional<kit::Rectangle> firstBox(const LinkLocator::Link& link,
                                       const LinkLocator::CharBox& boxOf, std::uint32_t& index) {
    // The equality test lets a link of a single character be looked at once, since its first and
    // last index are the same.
    for (index = link.firstChar; index == link.firstChar || index < link.lastChar; ++index) {
        if (auto box = boxOf(index)) {
            return box;
        }
    }
    return std::nullopt;
}

std::optional<kit::Rectangle> lastBox(const LinkLocator::Link& link,
                                      const LinkLocator::CharBox& boxOf, std::uint32_t from) {
    for (std::uint32_t index = link.lastChar; index == link.lastChar || index > from; --index) {
        if (auto box = boxOf(index)) {
            return box;
        }
        // The index is unsigned: stepping below 0 would wrap to a huge value, still above the
        // lower bound, and the loop would run on.
        if (index == 0) {
            break;
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<LinkLocator::Link> LinkLocator::findLinks(const kit::TextLayout& layout) {
    std::vector<Link> links;
    const std::u32string& chars = layout.renderedChars();
    for (const kit::TextLink& link : layout.links()) {
        // Both ends are inclusive, so a last index equal to the character count is already outside
        // the text.
        if (link.firstChar > link.lastChar || link.lastChar >= chars.size()) {
            continue;
        }
        std::string name;
        for (auto i = link.firstChar; i <= link.lastChar; ++i) {
            kit::utf8::append(name, chars[i]);
        }
        links.push_back({link.href, std::move(name), link.firstChar, link.lastChar});
    }
    return links;
}

std::vector<kit::Rectangle> LinkLocator::areas(const Link& link, const CharBox& boxOf,
                                               double fieldWidth) {
    std::uint32_t firstIndex = link.firstChar;
    auto first = firstBox(link, boxOf, firstIndex);
    if (!first) {
        return {};
    }
    auto last = lastBox(link, boxOf, link.firstChar);
    if (!last) {
        return {};
    }
    // Equal tops mean one line, covered by a single rectangle from the first character to the
    // last.
    if (first->y == last->y) {
        return {first->united(*last)};
    }
    double height = first->height;
    if (height <= 0) {
        return {};
    }
    // Rounded, not cut: line boxes in fractional points make the quotient 1.9999 for two lines,
    // and the link's second line would get no button.
    const int lines =
        std::max(2, static_cast<int>(std::lround((last->bottom() - first->y) / height)));
    std::vector<kit::Rectangle> areas;
    // With a first box at y 10 and height 20 and a last bottom of 70, the quotient is 3 and the
    // tops are 10, 30 and 50. The first piece runs to the field's right edge, the middle one spans
    // the field, and the last starts at 0 and ends at the last character.
    for (int line = 0; line < lines; ++line) {
        double top = first->y + line * height;
        if (line == 0) {
            areas.push_back({first->x, top, fieldWidth - first->x, height});
        } else if (line == lines - 1) {
            areas.push_back({0, top, last->right(), height});
        } else {
            areas.push_back({0, top, fieldWidth, height});
        }
    }
    return areas;
}

}  // namespace app
