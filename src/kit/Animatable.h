#pragma once

namespace kit {

// Anything the animation clock moves forward once per frame.
class Animatable {
public:
    virtual ~Animatable() = default;
    virtual void advanceTime(double seconds) = 0;
    // True once the animatable has finished; the juggler then drops it.
    virtual bool isComplete() const { return false; }
};

}  // namespace kit
