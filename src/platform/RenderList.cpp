/*
 * Computes an upright bounding box, in stage points, for a single drawing step. Steps that carry a
 * rectangle map it directly, while a glyph run first gets a local box built from its pen positions
 * and font size. Both then take the same path through the transform and the edge margin.
 */
#include "RenderList.h"

#include <algorithm>
#include <limits>

namespace platform {

namespace {

// Ascenders, descenders, the last glyph's advance and an italic overhang, in font sizes.
constexpr double GLYPH_ABOVE = 1.3;
constexpr double GLYPH_BELOW = 0.6;
constexpr double GLYPH_RIGHT = 1.6;
constexpr double GLYPH_LEFT = 0.3;
constexpr double EDGE = 1;

Rect grown(const Rect& r) {
    return {r.x - EDGE, r.y - EDGE, r.width + 2 * EDGE, r.height + 2 * EDGE};
}

}  // namespace

// All four corners are mapped because a rotation or mirroring can make any of them the extreme
// one: a quarter turn (a=0, b=1, c=-1, d=0) takes {0, 0, 10, 20} to {-20, 0, 20, 10}.
Rect mapRect(const Matrix& m, const Rect& r) {
    const double xs[] = {r.x, r.x + r.width};
    const double ys[] = {r.y, r.y + r.height};
    double left = std::numeric_limits<double>::infinity();
    double top = left;
    double right = -left;
    double bottom = -left;
    for (double x : xs) {
        for (double y : ys) {
            const double px = m.a * x + m.c * y + m.tx;
            const double py = m.b * x + m.d * y + m.ty;
            left = std::min(left, px);
            right = std::max(right, px);
            top = std::min(top, py);
            bottom = std::max(bottom, py);
        }
    }
    return {left, top, right - left, bottom - top};
}

Rect RenderList::reach(const RenderCommand& command) const {
    if (command.kind != RenderCommand::Kind::Glyphs) {
        return grown(mapRect(command.transform, command.rect));
    }
    const auto begin = static_cast<std::size_t>(command.glyphBegin);
    const auto end = std::min(glyphs.size(), begin + command.glyphCount);
    // An empty range, or one starting past the buffer, yields a zero rectangle without margins.
    if (begin >= end) {
        return {};
    }
    double left = glyphs[begin].x;
    double right = left;
    double top = glyphs[begin].y;
    double bottom = top;
    for (std::size_t i = begin; i < end; ++i) {
        left = std::min<double>(left, glyphs[i].x);
        right = std::max<double>(right, glyphs[i].x);
        top = std::min<double>(top, glyphs[i].y);
        bottom = std::max<double>(bottom, glyphs[i].y);
    }
    const double size = std::max(1.0, static_cast<double>(command.font.size));
    // At size 10, pens from x 0 to 50 on baseline 20 give {-3, 7, 69, 19}.
    const Rect local{left - GLYPH_LEFT * size, top - GLYPH_ABOVE * size,
                     right - left + (GLYPH_LEFT + GLYPH_RIGHT) * size,
                     bottom - top + (GLYPH_ABOVE + GLYPH_BELOW) * size};
    // Growing after the mapping keeps the margin at one stage point whatever the transform's
    // scale.
    return grown(mapRect(command.transform, local));
}

}  // namespace platform
