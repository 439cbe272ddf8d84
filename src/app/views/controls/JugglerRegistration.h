#pragma once

#include <memory>

#include "kit/Animatable.h"
#include "kit/DisplayObject.h"
#include "kit/Juggler.h"
#include "kit/Stage.h"

namespace app {

// One animatable's place on its stage's animation clock, withdrawn when this dies; safe when
// the stage has gone first.
class JugglerRegistration {
public:
    JugglerRegistration() = default;
    JugglerRegistration(const JugglerRegistration&) = delete;
    JugglerRegistration& operator=(const JugglerRegistration&) = delete;
    ~JugglerRegistration() { withdraw(); }

    bool active() const { return mId != 0 && !mStageLife.expired() && mJuggler->containsId(mId); }

    // Registers `animatable` (owned by `owner`) with the owner's stage; no stage, no clock.
    void add(kit::Animatable& animatable, const kit::DisplayObject& owner) {
        if (active()) {
            return;
        }
        kit::Stage* stage = owner.stage();
        if (!stage) {
            return;
        }
        mJuggler = &stage->juggler();
        mStageLife = stage->lifetime();
        mId = mJuggler->add(animatable, owner.lifetime());
    }

    void withdraw() {
        if (mId != 0 && !mStageLife.expired()) {
            mJuggler->removeById(mId);
        }
        mId = 0;
        mJuggler = nullptr;
        mStageLife.reset();
    }

private:
    kit::Juggler* mJuggler = nullptr;
    std::weak_ptr<void> mStageLife;
    kit::Juggler::Id mId = 0;
};

}  // namespace app
