/*
 * Shows the web page at the menu item's address and ties it to the header and the back key.
 * initialize() starts listening for keys, loadPage() takes the address from the menu item, and
 * onPageLoaded() hands the title on. dispose() ends the key subscription before the base class is
 * torn down.
 */
#include "views/screens/WebViewScreen.h"

#include "Log.h"
#include "controls/Webview.h"
#include "kit/Stage.h"
#include "managers/Environment.h"
#include "platform/NativeApplication.h"
#include "views/controls/MenuHeader.h"

namespace app {

WebViewScreen::~WebViewScreen() = default;

void WebViewScreen::dispose() {
    mKeys.reset();
    BaseWebScreen::dispose();
}

void WebViewScreen::initialize() {
    BaseWebScreen::initialize();
    // Without a stage no key listener is added, and mKeys stays empty.
    if (stage()) {
        mKeys = Environment::platform().application->onKeyDown(
            [this](platform::KeyEvent& event) { onKeyDown(event); }, KEY_PRIORITY);
    }
}

void WebViewScreen::loadPage(Webview& webview) {
    const std::string address = menuItem() ? menuItem()->contentParams : std::string{};
    if (address.empty()) {
        Log::warning("No url defined", this);
        return;
    }
    if (webview.load(address)) {
        Log::info("Loading url " + address, this);
    }
}

void WebViewScreen::onPageLoaded() {
    BaseWebScreen::onPageLoaded();
    // Every page loaded, a link followed inside it too, gives the phone header its title.
    std::string title = webview()->title();
    // A page without a title of its own shows the menu item's title instead.
    if (title.empty() && menuItem()) {
        title = menuItem()->title;
    }
    if (auto* header = MenuHeader::instance()) {
        header->setTitle(title);
    }
}

void WebViewScreen::onKeyDown(platform::KeyEvent& event) {
    // With no page history left the event passes on unprevented, so the handlers after this one
    // can leave the screen.
    if (event.keyCode() != platform::KEY_BACK || event.isDefaultPrevented() || !webview() ||
        !webview()->isHistoryBackEnabled()) {
        return;
    }
    event.preventDefault();
    webview()->historyBack();
}

}  // namespace app
