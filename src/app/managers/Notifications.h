#pragma once

#include "SingleInstance.h"
#include "kit/EventDispatcher.h"
#include "platform/Subscription.h"

namespace app {

// The app's connection to push notifications. This build settles push at once: registration
// raises "initialized" on the next turn of the loop, and there is nothing to hold or show.
class Notifications : public kit::EventDispatcher, public SingleInstance<Notifications> {
public:
    explicit Notifications(Token) {}

    // ("register" is a keyword.) Always leads to one "initialized" event, later, from the loop.
    void registerDevice();
    bool isRegistered() const { return mIsRegistered; }

    // Holds incoming notifications while true (start-up and background).
    void setDelayNotification(bool delay) { mDelayNotification = delay; }
    bool delayNotification() const { return mDelayNotification; }
    // Ends holding once registration has run; a held notification would be shown now.
    void triggerDelayedNotification();

private:
    bool mIsRegistered = false;
    bool mDelayNotification = true;
    platform::Subscription mPendingInitialized;
};

}  // namespace app
