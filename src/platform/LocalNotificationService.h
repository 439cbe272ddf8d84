#pragma once

#include <functional>
#include <string>

#include "Subscription.h"

namespace platform {

// A notification the app raises itself, not one pushed from outside. `id` names it to the app
// when the user chooses it; `action` is the label of its one action.
struct LocalNotification {
    std::string id;
    std::string title;
    std::string body;
    std::string action;
};

// The device's own notification centre. Every report comes later from the loop.
class LocalNotificationService {
public:
    virtual ~LocalNotificationService() = default;
    // False when there is no notification centre to hand it to right now (the caller then
    // tells the user some other way).
    virtual bool show(const LocalNotification& notification) = 0;
    // The user chose a notification shown before (its body or its action), by its id.
    [[nodiscard]] virtual Subscription onChosen(std::function<void(const std::string&)> cb) = 0;
    // A notification that was accepted by show() could not be delivered after all, by its id.
    [[nodiscard]] virtual Subscription onFailed(std::function<void(const std::string&)> cb) = 0;
};

}  // namespace platform
