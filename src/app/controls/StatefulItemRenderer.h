#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "controls/OneShotTimer.h"
#include "kit/Animatable.h"
#include "kit/Connection.h"
#include "kit/JugglerRegistration.h"
#include "kit/StateContext.h"
#include "platform/Subscription.h"

namespace kit {
class DisplayObject;
class Event;
class Stage;
class Touch;
namespace access {
struct AccessibleDescription;
}
}  // namespace kit

namespace app {

// What the two row bases share, on top of the kit's row base of a plain or a grouped list: a
// visual state ("up", "down", "selected") that a background skin follows, a pressed look only
// after the finger has rested for 200 ms, a long press at 0.5 s, a press cancelled when the
// owner starts scrolling, and hooks to refuse selection.
//
// One timer per row, created on demand and reused; the per-frame long-press watch is attached
// only while a touch is tracked, so a press allocates nothing.
template <typename KitRenderer>
class StatefulItemRenderer : public KitRenderer, public kit::StateContext, public kit::Animatable {
public:
    using Owner = std::remove_pointer_t<decltype(std::declval<const KitRenderer&>().owner())>;

    static constexpr std::string_view STATE_UP = "up";
    static constexpr std::string_view STATE_DOWN = "down";
    static constexpr std::string_view STATE_SELECTED = "selected";
    static constexpr std::string_view EVENT_LONG_PRESS = "longPress";
    static constexpr std::int64_t HOVER_DELAY_MS = 200;
    static constexpr double LONG_PRESS_SECONDS = 0.5;

    StatefulItemRenderer();
    ~StatefulItemRenderer() override;

    const std::string& currentState() const override { return mCurrentState; }
    void setCurrentState(std::string_view state);
    kit::EventDispatcher& stateDispatcher() override { return *this; }

    void setSelected(bool selected) override;
    void setEnabled(bool enabled) override;
    void setOwner(Owner* owner) override;
    // A state-following skin (kit::ImageSkin) follows this row's currentState.
    void setBackgroundSkin(std::unique_ptr<kit::DisplayObject> skin);

    void advanceTime(double seconds) override;
    void dispose() override;
    // A screen reader's press is a tap that ends inside: the row triggers, unless it refuses
    // selection as a whole.
    void describeAccessible(kit::access::AccessibleDescription& description) const override;
    bool performAccessiblePress() override;

protected:
    void onStageChanged(kit::Stage* previous) override;
    void onOwnerScrollStart() override;

    // False makes the row ignore a touch (begun on `target`) for selection.
    virtual bool canTriggerSelection(kit::DisplayObject* target) {
        (void)target;
        return true;
    }
    // The tracked touch ended after a long press.
    virtual void commitLongPress() {}
    virtual void onHoverTimerComplete() { setCurrentState(STATE_DOWN); }
    // The selection a release inside gives.
    virtual bool selectionAfterTrigger() const { return true; }

    int mTouchId = -1;
    std::int64_t mTouchBeganTime = 0;
    bool mHasLongPressed = false;

private:
    void onTouch(kit::Event& event);
    void onTouchEnded(const kit::Touch& touch);
    void restState();
    void startHoverTimer() { mHoverTimer.start(); }
    void stopHoverTimer() { mHoverTimer.reset(); }
    void startLongPressWatch();
    void stopLongPressWatch();
    void forgetPress();

    std::string mCurrentState{STATE_UP};
    // Made once with the renderer and started again for every press.
    OneShotTimer mHoverTimer{HOVER_DELAY_MS, [this] { onHoverTimerComplete(); }};
    kit::JugglerRegistration mLongPressWatch;
    kit::ScopedConnection mTouchConnection;
};

}  // namespace app
