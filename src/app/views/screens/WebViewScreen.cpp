#include "views/screens/WebViewScreen.h"

#include "AppTheme.h"
#include "Log.h"
#include "controls/Spinner.h"
#include "controls/Webview.h"
#include "kit/Stage.h"
#include "managers/Environment.h"
#include "platform/NativeApplication.h"
#include "views/controls/MenuHeader.h"

namespace app {

WebViewScreen::~WebViewScreen() = default;

void WebViewScreen::dispose() {
    mKeys.reset();
    mLoaded.disconnect();
    BaseScreen::dispose();
}

void WebViewScreen::initialize() {
    BaseScreen::initialize();
    auto spinner = std::make_unique<Spinner>();
    anchorBelowHeader(*spinner);
    mSpinner = addChild(std::move(spinner));
    mSpinner->start();
    auto* platform = stage() ? &stage()->platform() : Environment::platform();
    if (platform && platform->application) {
        mKeys = platform->application->onKeyDown(
            [this](platform::KeyEvent& event) { onKeyDown(event); }, KEY_PRIORITY);
    }
}

void WebViewScreen::onTransitionedIn() {
    if (!mWebview) {
        createWebview();
    }
}

void WebViewScreen::createWebview() {
    const double margin = Environment::isTablet() ? AppTheme::GAP_LARGE() : 0;
    auto webview = std::make_unique<Webview>();
    webview->setVisible(false);
    anchorBelowHeader(*webview, margin, margin, margin, margin);
    mLoaded = webview->addEventListener(kit::WebView::EVENT_COMPLETE,
                                        [this](kit::Event&) { onPageLoaded(); });
    mWebview = addChild(std::move(webview));
    const std::string address = menuItem() ? menuItem()->contentParams : std::string{};
    if (address.empty()) {
        Log::warning("No url defined", this);
        return;
    }
    if (mWebview->load(address)) {
        Log::info("Loading url " + address, this);
    }
}

void WebViewScreen::onPageLoaded() {
    if (mSpinner) {
        mSpinner->stop();
        removeChild(mSpinner, true);
        mSpinner = nullptr;
    }
    mWebview->setVisible(true);
    // Every page loaded, a link followed inside it too, gives the phone header its title.
    std::string title = mWebview->title();
    if (title.empty() && menuItem()) {
        title = menuItem()->title;
    }
    if (auto* header = MenuHeader::instance()) {
        header->setTitle(title);
    }
}

void WebViewScreen::onKeyDown(platform::KeyEvent& event) {
    if (event.keyCode() != platform::KEY_BACK || event.isDefaultPrevented() || !mWebview ||
        !mWebview->isHistoryBackEnabled()) {
        return;
    }
    event.preventDefault();
    mWebview->historyBack();
}

void WebViewScreen::onTransitionOut() {
    if (mWebview) {
        mWebview->setFreezed(true);
    }
}

}  // namespace app
