/*
 * Delays the web view until the transition in has completed and covers the wait with a spinner.
 * initialize() adds the spinner, onTransitionedIn() builds the hidden web view and starts the
 * load, and the first completed page swaps the two. From then on mSpinner is null, which is how
 * later page loads are told from the first.
 */
#include "views/screens/BaseWebScreen.h"

#include "AppTheme.h"
#include "controls/Spinner.h"
#include "controls/Webview.h"
#include "managers/Environment.h"

namespace app {

BaseWebScreen::~BaseWebScreen() = default;

void BaseWebScreen::dispose() {
    mLoaded.disconnect();
    BaseScreen::dispose();
}

void BaseWebScreen::initialize() {
    BaseScreen::initialize();
    auto spinner = std::make_unique<Spinner>();
    anchorBelowHeader(*spinner);
    mSpinner = addChild(std::move(spinner));
    mSpinner->start();
}

void BaseWebScreen::onTransitionedIn() {
    // Guards against a second web view should the transition event come again.
    if (!mWebview) {
        createWebview();
    }
}

void BaseWebScreen::createWebview() {
    const double margin = Environment::isTablet() ? AppTheme::GAP_LARGE() : 0;
    auto webview = std::make_unique<Webview>();
    webview->setVisible(false);
    anchorBelowHeader(*webview, margin, margin, margin, margin);
    // Connected before loadPage(), so that the end of even a very quick load is not missed.
    mLoaded = webview->addEventListener(kit::WebView::EVENT_COMPLETE,
                                        [this](kit::Event&) { onPageLoaded(); });
    mWebview = addChild(std::move(webview));
    loadPage(*mWebview);
}

void BaseWebScreen::onPageLoaded() {
    if (mSpinner) {
        mSpinner->stop();
        removeChild(mSpinner, true);
        mSpinner = nullptr;
    }
    mWebview->setVisible(true);
}

void BaseWebScreen::onTransitionOut() {
    if (mWebview) {
        mWebview->setFreezed(true);
    }
}

}  // namespace app
