/*
 * Gives display objects a narrow way to append commands to a render list they do not own. Order
 * matters: what is to be clipped goes between pushClip() and popClip().
 */
#pragma once

#include <cstdint>

#include "kit/Geometry.h"
#include "kit/RenderList.h"

namespace kit {

// Appends drawing commands of the display tree to one frame's RenderList.
class RenderSupport {
public:
    explicit RenderSupport(RenderList& list) : mList(list) {}

    RenderList& list() { return mList; }

    void addQuad(const Matrix& matrix, float alpha, const Rectangle& rect, std::uint32_t color);
    void addImage(const Matrix& matrix, float alpha, const Rectangle& rect,
                  platform::TextureHandle texture, const Rectangle& source, std::uint32_t tint,
                  bool smoothing);
    void pushClip(const Matrix& matrix, const Rectangle& rect);
    void popClip();
    void addNativeView(const Matrix& matrix, float alpha, const Rectangle& rect,
                       std::uint64_t nativeViewId);

private:
    // A reference, not a copy: the list has to outlive this object.
    RenderList& mList;
};

}  // namespace kit
