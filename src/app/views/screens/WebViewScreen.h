#pragma once

#include <optional>
#include <string>

#include "platform/Subscription.h"
#include "views/screens/BaseWebScreen.h"

namespace platform {
class KeyEvent;
}

namespace app {

// A web page inside the app, at the menu item's content params. On phones the header follows
// the title of the page shown; the back key goes back through the page history before it
// leaves the screen.
class WebViewScreen : public BaseWebScreen {
public:
    static constexpr const char* ID = "webViewScreen";
    // After the pop-ups, before the app's own back handler.
    static constexpr int KEY_PRIORITY = 1;

    ~WebViewScreen() override;

    // None: the phone header gets the page's title once the page has loaded.
    std::optional<std::string> getHeaderTitle() const override { return std::nullopt; }

    void dispose() override;

protected:
    void initialize() override;
    void loadPage(Webview& webview) override;
    void onPageLoaded() override;

private:
    void onKeyDown(platform::KeyEvent& event);

    platform::Subscription mKeys;
};

}  // namespace app
