#pragma once

#include <string>

#include "views/popups/BasePopUp.h"

namespace platform {
class NativeApplication;
}

namespace app {

class Webview;

// A web page full-screen above everything, with its title in the header. The app draws at
// 30 frames per second while one is open.
class WebviewPopUp : public BasePopUp {
public:
    static constexpr int FRAME_RATE_OPEN = 30;
    static constexpr int FRAME_RATE_DEFAULT = 60;

    WebviewPopUp(std::string title, std::string address);
    ~WebviewPopUp() override;

    const std::string& title() const { return mTitle; }
    const std::string& address() const { return mAddress; }
    Webview* webview() const { return mWebview; }

    void dispose() override;

protected:
    void initialize() override;

private:
    void setFrameRate(int framesPerSecond);

    std::string mTitle;
    std::string mAddress;
    Webview* mWebview = nullptr;
    platform::NativeApplication* mApplication = nullptr;
};

}  // namespace app
