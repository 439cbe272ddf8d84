#pragma once

#include <functional>
#include <memory>

#include "kit/Animatable.h"
#include "kit/Juggler.h"

namespace kit {

class DisplayObject;

// A display object's place on its stage's animation clock. It leaves the clock when it dies
// or is withdrawn, is safe when the stage has gone first, and moves with its owner: the
// owner's onStageChanged() calls follow(), which leaves the stage left behind and joins the
// owner's new stage while the registration is still wanted. Off every stage a wanted
// registration waits and joins the next stage the owner reaches.
class JugglerRegistration {
public:
    JugglerRegistration() = default;
    JugglerRegistration(const JugglerRegistration&) = delete;
    JugglerRegistration& operator=(const JugglerRegistration&) = delete;
    ~JugglerRegistration() { withdraw(); }

    // On a clock now.
    bool active() const;
    // Wanted: added and not withdrawn, on a clock or waiting for a stage.
    bool wanted() const { return static_cast<bool>(mJoin); }

    // Advances `animatable` (borrowed from `owner`, kept while `owner` lives) on the owner's
    // stage clock. Does nothing while on a clock.
    void add(Animatable& animatable, const DisplayObject& owner);
    // Calls `callback` every `interval` seconds of the owner's stage clock, never after the
    // owner died. Does nothing while on a clock.
    void repeatCall(const DisplayObject& owner, double interval, std::function<void()> callback);
    // Leaves the clock; nothing is wanted any more.
    void withdraw();
    // Leaves the stage left behind and joins `owner`'s current stage, if it is on one.
    void follow(const DisplayObject& owner);

private:
    using Join = std::function<Juggler::Id(Juggler&)>;

    void want(const DisplayObject& owner, Join join);
    void join(const DisplayObject& owner);
    void leave();

    Join mJoin;
    Animatable* mAnimatable = nullptr;  // what add() advances
    std::weak_ptr<void> mOwnerLife;     // add()'s owner
    Juggler* mJuggler = nullptr;
    std::weak_ptr<void> mStageLife;
    Juggler::Id mId = 0;
};

}  // namespace kit
