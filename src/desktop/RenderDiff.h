#pragma once

#include <optional>

#include "platform/RenderList.h"

namespace desktop {

// What a frame changed on the stage: the union of the old and new bounds of every drawing step
// that differs between two frames, each cut to the clips it is drawn in, in stage points. A
// frame that moves one strip of text repaints that strip alone.
class RenderDiff {
public:
    // nullopt: nothing to repaint.
    static std::optional<platform::Rect> changed(const platform::RenderList& before,
                                                 const platform::RenderList& after);
    // Where one step can put pixels, through its transform, before clipping.
    static platform::Rect bounds(const platform::RenderList& list,
                                 const platform::RenderCommand& command);
    static bool sameStep(const platform::RenderList& a, const platform::RenderCommand& x,
                         const platform::RenderList& b, const platform::RenderCommand& y);
    static platform::Rect unite(const platform::Rect& a, const platform::Rect& b);
    static platform::Rect intersect(const platform::Rect& a, const platform::Rect& b);
    static bool isEmpty(const platform::Rect& r) { return r.width <= 0 || r.height <= 0; }
};

}  // namespace desktop
