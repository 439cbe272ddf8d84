#pragma once

#include "RenderList.h"

namespace platform {

// Draws one frame's RenderList onto the native surface.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void render(const RenderList& list) = 0;
};

}  // namespace platform
