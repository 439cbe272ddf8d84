#pragma once

#include <optional>
#include <string>

#include "kit/Connection.h"
#include "platform/Subscription.h"
#include "views/screens/BaseScreen.h"

namespace platform {
class KeyEvent;
}

namespace app {

class Spinner;
class Webview;

// A web page inside the app, at the menu item's content params. The web view comes only once
// the screen has slid in (a native view cannot slide) and is frozen into a picture as soon as
// the screen starts to leave. On phones the header follows the title of the page shown; the
// back key goes back through the page history before it leaves the screen.
class WebViewScreen : public BaseScreen {
public:
    static constexpr const char* ID = "webViewScreen";
    // After the pop-ups, before the app's own back handler.
    static constexpr int KEY_PRIORITY = 1;

    ~WebViewScreen() override;

    // None: the phone header gets the page's title once the page has loaded.
    std::optional<std::string> getHeaderTitle() const override { return std::nullopt; }

    Spinner* spinner() const { return mSpinner; }
    Webview* webview() const { return mWebview; }

    void dispose() override;

protected:
    void initialize() override;
    void onTransitionedIn() override;
    void onTransitionOut() override;

private:
    void createWebview();
    void onPageLoaded();
    void onKeyDown(platform::KeyEvent& event);

    Spinner* mSpinner = nullptr;
    Webview* mWebview = nullptr;
    kit::ScopedConnection mLoaded;
    platform::Subscription mKeys;
};

}  // namespace app
