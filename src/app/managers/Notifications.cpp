/*
 * Settles push registration with an "initialized" event, sent through a zero-length timeout, or
 * directly where there is no platform clock.
 */
#include "managers/Notifications.h"

#include "managers/Environment.h"
#include "managers/NotificationsInitializedEvent.h"

namespace app {

void Notifications::registerDevice() {
    mIsRegistered = true;
    auto* platform = Environment::platform();
    if (!platform || !platform->clock) {
        dispatchEventWith(NotificationsInitializedEvent::EVENT_INITIALIZED);
        return;
    }
    mPendingInitialized = platform->clock->setTimeout(
        0, [this] { dispatchEventWith(NotificationsInitializedEvent::EVENT_INITIALIZED); });
}

void Notifications::triggerDelayedNotification() {
    // Before registerDevice() has run, the hold stays as it is.
    if (!mIsRegistered) {
        return;
    }
    mDelayNotification = false;
}

}  // namespace app
