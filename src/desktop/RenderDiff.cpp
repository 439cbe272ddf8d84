/*
 * Compares the drawing steps of two frames and gives one rectangle that covers what differs. Steps
 * that match are first stripped from the start and the end of both lists; what remains adds its
 * old and new bounds, cut to the clip in force at its index. Numbers are compared exactly, so the
 * smallest shift counts as a change. Nothing is kept between calls.
 */
#include "RenderDiff.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace desktop {

namespace {

using platform::Rect;
using platform::RenderCommand;
using platform::RenderList;
using Kind = RenderCommand::Kind;

bool sameMatrix(const platform::Matrix& a, const platform::Matrix& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

bool sameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool sameFont(const platform::FontSpec& a, const platform::FontSpec& b) {
    return a.face == b.face && a.size == b.size && a.bold == b.bold && a.italic == b.italic;
}

// The clip each step is drawn in, by index; an unclipped step gets the whole plane.
std::vector<Rect> clipsOf(const RenderList& list) {
    constexpr double BIG = 1e9;
    std::vector<Rect> stack{{-BIG, -BIG, 2 * BIG, 2 * BIG}};
    std::vector<Rect> clips;
    clips.reserve(list.commands.size());
    for (const auto& command : list.commands) {
        if (command.kind == Kind::PopClip) {
            // The bottom entry stays even if a list pops more than it pushed, so back() has
            // something to return.
            if (stack.size() > 1) {
                stack.pop_back();
            }
            // Every command adds exactly one entry, pops included, so that clips[i] belongs to
            // commands[i].
            clips.push_back(stack.back());
            continue;
        }
        // A PushClip is itself listed under the clip around it; its own rectangle narrows only the
        // steps after it. Pushing x 50 to 150 inside x 0 to 100 leaves 50 to 100 for them.
        clips.push_back(stack.back());
        if (command.kind == Kind::PushClip) {
            stack.push_back(RenderDiff::intersect(
                stack.back(), platform::mapRect(command.transform, command.rect)));
        }
    }
    return clips;
}

}  // namespace

Rect RenderDiff::unite(const Rect& a, const Rect& b) {
    // An empty side is left out rather than united: an empty rectangle at 0,0 would stretch one of
    // 10 by 10 at 100,100 into 110 by 110 from the origin.
    if (isEmpty(a)) {
        return b;
    }
    if (isEmpty(b)) {
        return a;
    }
    const double left = std::min(a.x, b.x);
    const double top = std::min(a.y, b.y);
    const double right = std::max(a.x + a.width, b.x + b.width);
    const double bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

Rect RenderDiff::intersect(const Rect& a, const Rect& b) {
    const double left = std::max(a.x, b.x);
    const double top = std::max(a.y, b.y);
    const double right = std::min(a.x + a.width, b.x + b.width);
    const double bottom = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that only touch do not overlap: x 0 to 10 and x 10 to 20 give left 10 and right
    // 10, hence an empty result.
    if (right <= left || bottom <= top) {
        return {};
    }
    return {left, top, right - left, bottom - top};
}

Rect RenderDiff::bounds(const RenderList& list, const RenderCommand& command) {
    return list.reach(command);
}

// Glyph runs are compared by content, each read from its own list, so a run whose glyphs merely
// start at another index still counts as the same.
bool RenderDiff::sameStep(const RenderList& a, const RenderCommand& x, const RenderList& b,
                          const RenderCommand& y) {
    if (x.kind != y.kind || x.alpha != y.alpha || x.color != y.color ||
        !sameMatrix(x.transform, y.transform)) {
        return false;
    }
    switch (x.kind) {
        case Kind::Quad:
        case Kind::PushClip:
        case Kind::NativeView:
            return sameRect(x.rect, y.rect) && x.nativeViewId == y.nativeViewId;
        case Kind::Image:
            return sameRect(x.rect, y.rect) && x.texture == y.texture &&
                   sameRect(x.source, y.source) && x.smoothing == y.smoothing;
        case Kind::PopClip:
            return true;
        case Kind::Glyphs: {
            if (x.glyphCount != y.glyphCount || x.underline != y.underline ||
                !sameFont(x.font, y.font)) {
                return false;
            }
            // A range that reaches past the end of its list counts as different, which keeps the
            // loop below within both vectors.
            if (x.glyphBegin + x.glyphCount > a.glyphs.size() ||
                y.glyphBegin + y.glyphCount > b.glyphs.size()) {
                return false;
            }
            for (std::uint32_t i = 0; i < x.glyphCount; ++i) {
                const auto& g = a.glyphs[x.glyphBegin + i];
                const auto& h = b.glyphs[y.glyphBegin + i];
                if (g.codepoint != h.codepoint || g.x != h.x || g.y != h.y) {
                    return false;
                }
            }
            return true;
        }
    }
    return false;
}

std::optional<Rect> RenderDiff::changed(const RenderList& before, const RenderList& after) {
    const auto& old = before.commands;
    const auto& now = after.commands;
    // The clear colour also shows where no step draws, so no union of step bounds would cover the
    // change; the whole plane is returned.
    if (before.clearColor != after.clearColor) {
        return Rect{-1e9, -1e9, 2e9, 2e9};
    }
    // Steps kept at the start and at the end in both frames; what lies between changed.
    std::size_t head = 0;
    const std::size_t shorter = std::min(old.size(), now.size());
    while (head < shorter && sameStep(before, old[head], after, now[head])) {
        ++head;
    }
    std::size_t tail = 0;
    // The limit keeps the tail from counting steps the head already took. With two equal steps
    // before and one after, head is 1 and tail stays 0, leaving old step 1 as the change.
    while (tail < shorter - head &&
           sameStep(before, old[old.size() - 1 - tail], after, now[now.size() - 1 - tail])) {
        ++tail;
    }
    if (head == old.size() && head == now.size()) {
        return std::nullopt;
    }
    Rect dirty;
    auto add = [&dirty](const RenderList& list, const std::vector<Rect>& clips, std::size_t from,
                        std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            const auto& command = list.commands[i];
            if (command.kind == Kind::PopClip) {
                continue;
            }
            dirty = unite(dirty, intersect(bounds(list, command), clips[i]));
        }
    };
    // Same-length frames are compared step by step, so that two far-apart changes do not
    // drag in everything drawn between them.
    const auto oldClips = clipsOf(before);
    const auto newClips = clipsOf(after);
    if (old.size() == now.size()) {
        for (std::size_t i = head; i < old.size() - tail; ++i) {
            if (!sameStep(before, old[i], after, now[i])) {
                // Both places are needed: the old one to erase what was there, the new one to draw
                // what is there now.
                add(before, oldClips, i, i + 1);
                add(after, newClips, i, i + 1);
            }
        }
    } else {
        // With different lengths the indexes no longer pair up, so all between head and tail is
        // added. If one step is inserted after 2 of 5, head is 2 and tail 3: the old range is
        // empty and the new one is step 2 alone.
        add(before, oldClips, head, old.size() - tail);
        add(after, newClips, head, now.size() - tail);
    }
    // Steps can differ and still show nothing, for instance when they lie wholly outside their
    // clips.
    if (isEmpty(dirty)) {
        return std::nullopt;
    }
    return dirty;
}

}  // namespace desktop
