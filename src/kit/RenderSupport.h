#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "kit/Geometry.h"
#include "kit/RenderList.h"

namespace kit {

// Appends drawing commands of the display tree to one frame's RenderList.
//
// It also knows, on the stage, what the clips drawn so far let through, so that a container
// can leave out the children that would draw outside them (DisplayObjectContainer::
// setCullsChildren), and it measures what a part of the tree draws.
class RenderSupport {
public:
    // A bounding box that may hold nothing.
    struct Extent {
        Rectangle area;
        bool any = false;

        void add(const Rectangle& rect);
        void add(const Extent& other) {
            if (other.any) {
                add(other.area);
            }
        }
    };

    // Where a measurement began.
    struct Mark {
        std::size_t commands = 0;
        std::size_t glyphs = 0;
        Extent unseen;  // what the enclosing measurement had not drawn so far
    };

    // `generation` counts the stage's render lists (from 1); 0 draws every child, measuring
    // nothing.
    explicit RenderSupport(RenderList& list, std::uint64_t generation = 0)
        : mList(list), mGeneration(generation) {}

    RenderList& list() { return mList; }
    std::uint64_t generation() const { return mGeneration; }

    void addQuad(const Matrix& matrix, float alpha, const Rectangle& rect, std::uint32_t color);
    void addImage(const Matrix& matrix, float alpha, const Rectangle& rect,
                  platform::TextureHandle texture, const Rectangle& source, std::uint32_t tint,
                  bool smoothing);
    void pushClip(const Matrix& matrix, const Rectangle& rect);
    void popClip();
    void addNativeView(const Matrix& matrix, float alpha, const Rectangle& rect,
                       std::uint64_t nativeViewId);

    // On the stage, what the open clips let through (the whole plane without one).
    const Rectangle& visibleArea() const;
    // True when nothing drawn within `onStage` can show through the open clips.
    bool isHidden(const Rectangle& onStage) const;

    // Measuring: what is drawn from mark() on, on the stage, together with what was left out
    // in between (addUnseen) and would have been drawn. A native view reaches everywhere.
    Mark mark();
    Extent drawnSince(Mark mark);
    // Takes back every command appended since the mark.
    void dropSince(const Mark& mark);
    // Something left out that would have drawn within `onStage`.
    void addUnseen(const Extent& onStage) { mUnseen.add(onStage); }

private:
    static constexpr std::size_t CLIP_DEPTH = 32;  // deeper clips are left to the renderer

    RenderList& mList;
    std::uint64_t mGeneration;
    std::array<Rectangle, CLIP_DEPTH> mAreas{};
    std::size_t mClipDepth = 0;
    Extent mUnseen;
};

}  // namespace kit
