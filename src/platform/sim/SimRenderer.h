#pragma once

#include "platform/Renderer.h"

namespace sim {

// Keeps the last frame's render list, so tests can look at what was drawn.
class SimRenderer : public platform::Renderer {
public:
    void render(const platform::RenderList& list) override {
        mLast = list;
        ++mFrames;
    }
    const platform::RenderList& lastFrame() const { return mLast; }
    int framesDrawn() const { return mFrames; }

private:
    platform::RenderList mLast;
    int mFrames = 0;
};

}  // namespace sim
