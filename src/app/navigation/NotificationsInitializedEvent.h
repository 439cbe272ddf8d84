#pragma once

#include <string_view>

namespace app {

// Raised by Notifications when push is settled, whatever the outcome; carries no data.
class NotificationsInitializedEvent {
public:
    static constexpr std::string_view EVENT_INITIALIZED = "initialized";
};

}  // namespace app
