/*
 * Keeps a join function that can be run again for each stage the owner reaches, along with the id
 * and the clock it last joined. want() stores the function and join() runs it if there is a stage;
 * leave() gives up the place but keeps the function, while withdraw() drops both.
 */
#include "JugglerRegistration.h"

#include "kit/DisplayObject.h"
#include "kit/Stage.h"

namespace kit {

bool JugglerRegistration::active() const {
    // The stage's lifetime is tested before mJuggler is used, since the pointer is only good while
    // the stage lives. An id whose animation has completed is not active.
    return mId != 0 && !mStageLife.expired() && mJuggler->containsId(mId);
}

void JugglerRegistration::add(Animatable& animatable, const DisplayObject& owner) {
    if (active()) {
        return;
    }
    // Kept here rather than in the join function: a function that holds only `this` needs no
    // heap, so a scroller that starts moving again and again allocates nothing.
    mAnimatable = &animatable;
    mOwnerLife = owner.lifetime();
    want(owner, [this](Juggler& juggler) { return juggler.add(*mAnimatable, mOwnerLife); });
}

void JugglerRegistration::repeatCall(const DisplayObject& owner, double interval,
                                     std::function<void()> callback) {
    std::weak_ptr<void> ownerLife = owner.lifetime();
    // Shared because the join function may run once per stage, and each run hands the clock a new
    // call to the same callback.
    auto shared = std::make_shared<std::function<void()>>(std::move(callback));
    want(owner, [interval, ownerLife, shared](Juggler& juggler) {
        return juggler.repeatCall(interval, [ownerLife, shared] {
            if (!ownerLife.expired()) {
                (*shared)();
            }
        });
    });
}

void JugglerRegistration::want(const DisplayObject& owner, Join join) {
    if (active()) {
        return;
    }
    mJoin = std::move(join);
    leave();
    this->join(owner);
}

void JugglerRegistration::withdraw() {
    leave();
    mJoin = nullptr;
    mAnimatable = nullptr;
    mOwnerLife.reset();
}

void JugglerRegistration::follow(const DisplayObject& owner) {
    if (mId != 0 && !mStageLife.expired() && owner.stage() &&
        mJuggler == &owner.stage()->juggler()) {
        return;  // still on the owner's stage
    }
    leave();
    if (mJoin) {
        join(owner);
    }
}

void JugglerRegistration::join(const DisplayObject& owner) {
    Stage* stage = owner.stage();
    if (!stage) {
        return;
    }
    mJuggler = &stage->juggler();
    mStageLife = stage->lifetime();
    mId = mJoin(*mJuggler);
}

void JugglerRegistration::leave() {
    // With the stage gone the pointer is only forgotten, not followed.
    if (mId != 0 && !mStageLife.expired()) {
        mJuggler->removeById(mId);
    }
    mId = 0;
    mJuggler = nullptr;
    mStageLife.reset();
}

}  // namespace kit
