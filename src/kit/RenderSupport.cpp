#include "RenderSupport.h"

#include <algorithm>

namespace kit {

namespace {

// Far beyond any stage, and finite so that sums stay numbers.
constexpr double PLANE = 1e12;
constexpr Rectangle WHOLE_PLANE{-PLANE, -PLANE, 2 * PLANE, 2 * PLANE};
// A left-out object keeps this distance in points from the visible area, so that however a
// renderer rounds a clip to its pixels, no pixel of the object would have shown.
constexpr double HIDDEN_MARGIN = 2;

Rectangle toRectangle(const platform::Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

}  // namespace

void RenderSupport::Extent::add(const Rectangle& rect) {
    area = any ? area.united(rect) : rect;
    any = true;
}

void RenderSupport::addQuad(const Matrix& matrix, float alpha, const Rectangle& rect,
                            std::uint32_t color) {
    auto& command = mList.commands.emplace_back();
    command.kind = RenderCommand::Kind::Quad;
    command.transform = matrix.toPlatform();
    command.alpha = alpha;
    command.color = color;
    command.rect = rect.toRect();
}

void RenderSupport::addImage(const Matrix& matrix, float alpha, const Rectangle& rect,
                             platform::TextureHandle texture, const Rectangle& source,
                             std::uint32_t tint, bool smoothing) {
    auto& command = mList.commands.emplace_back();
    command.kind = RenderCommand::Kind::Image;
    command.transform = matrix.toPlatform();
    command.alpha = alpha;
    // An image has no colour of its own, so the shared colour field carries the tint.
    command.color = tint;
    command.rect = rect.toRect();
    command.texture = texture;
    command.source = source.toRect();
    command.smoothing = smoothing;
}

void RenderSupport::pushClip(const Matrix& matrix, const Rectangle& rect) {
    auto& command = mList.commands.emplace_back();
    command.kind = RenderCommand::Kind::PushClip;
    command.transform = matrix.toPlatform();
    command.rect = rect.toRect();
    if (mClipDepth < CLIP_DEPTH) {
        mAreas[mClipDepth] = matrix.transformRect(rect).intersection(visibleArea());
    }
    ++mClipDepth;
}

void RenderSupport::popClip() {
    auto& command = mList.commands.emplace_back();
    command.kind = RenderCommand::Kind::PopClip;
    if (mClipDepth > 0) {
        --mClipDepth;
    }
}

void RenderSupport::addNativeView(const Matrix& matrix, float alpha, const Rectangle& rect,
                                  std::uint64_t nativeViewId) {
    auto& command = mList.commands.emplace_back();
    command.kind = RenderCommand::Kind::NativeView;
    command.transform = matrix.toPlatform();
    command.alpha = alpha;
    command.rect = rect.toRect();
    command.nativeViewId = nativeViewId;
}

const Rectangle& RenderSupport::visibleArea() const {
    if (mClipDepth == 0) {
        return WHOLE_PLANE;
    }
    // Past the deepest clip kept, the last kept one: it lets through at least as much.
    return mAreas[std::min(mClipDepth, CLIP_DEPTH) - 1];
}

bool RenderSupport::isHidden(const Rectangle& onStage) const {
    const Rectangle& area = visibleArea();
    return onStage.right() + HIDDEN_MARGIN <= area.left() ||
           onStage.left() - HIDDEN_MARGIN >= area.right() ||
           onStage.bottom() + HIDDEN_MARGIN <= area.top() ||
           onStage.top() - HIDDEN_MARGIN >= area.bottom();
}

RenderSupport::Mark RenderSupport::mark() {
    Mark mark{mList.commands.size(), mList.glyphs.size(), mUnseen};
    mUnseen = {};
    return mark;
}

RenderSupport::Extent RenderSupport::drawnSince(Mark mark) {
    Extent drawn = mUnseen;
    using Kind = RenderCommand::Kind;
    for (std::size_t i = mark.commands; i < mList.commands.size(); ++i) {
        const RenderCommand& command = mList.commands[i];
        if (command.kind == Kind::PushClip || command.kind == Kind::PopClip) {
            continue;
        }
        // A native view sits where the renderer's window puts it, clipped or not.
        drawn.add(command.kind == Kind::NativeView ? WHOLE_PLANE
                                                   : toRectangle(mList.reach(command)));
    }
    mark.unseen.add(mUnseen);
    mUnseen = mark.unseen;
    return drawn;
}

void RenderSupport::dropSince(const Mark& mark) {
    mList.commands.resize(mark.commands);
    mList.glyphs.resize(mark.glyphs);
}

}  // namespace kit
