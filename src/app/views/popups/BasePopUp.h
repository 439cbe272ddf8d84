#pragma once

#include <string_view>

#include "kit/Connection.h"
#include "kit/LayoutGroup.h"
#include "platform/Subscription.h"

namespace kit {
class Button;
class Header;
}  // namespace kit

namespace platform {
class KeyEvent;
struct Platform;
}  // namespace platform

namespace app {

// The base of the full-screen pop-ups: a white page the size of the stage with a header whose
// close button (and the Android back key, before anything else hears it) closes it. On phones
// the device may rotate while one is open.
class BasePopUp : public kit::LayoutGroup {
public:
    static constexpr std::string_view EVENT_CLOSE = "close";
    static constexpr int KEY_PRIORITY = 2147483647;
    static constexpr std::uint32_t BACKGROUND_COLOR = 0xFFFFFF;

    BasePopUp();
    ~BasePopUp() override;

    // Drops the listeners, locks a phone upright again and, while the pop-up is on the
    // pop-up layer, raises "close" and removes and disposes it.
    void close();
    bool isClosed() const { return mClosed; }
    kit::Button* closeButton() const { return mCloseButton; }

    void dispose() override;

protected:
    void initialize() override;
    kit::Header* header() const { return mHeader; }

private:
    void fitToStage();
    void onKeyDown(platform::KeyEvent& event);
    void releaseDevice();

    platform::Platform* mPlatform = nullptr;
    bool mIsTablet = false;
    bool mClosed = false;
    bool mHoldsDevice = false;
    kit::Header* mHeader = nullptr;
    kit::Button* mCloseButton = nullptr;
    kit::ScopedConnection mStageResize;
    kit::ScopedConnection mCloseTriggered;
    platform::Subscription mKeys;
};

}  // namespace app
