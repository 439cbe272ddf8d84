#pragma once

namespace app {

// Raised by Notifications when push is settled, whatever the outcome; carries no data.
class NotificationsInitializedEvent {
public:
    static constexpr const char* EVENT_INITIALIZED = "initialized";
};

}  // namespace app
