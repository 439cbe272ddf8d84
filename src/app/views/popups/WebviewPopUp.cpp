/*
 * Shows a web page below the pop-up's header and lowers the application's frame rate meanwhile.
 * initialize stores the application and slows it; dispose uses that stored pointer to set the
 * default rate.
 */
#include "views/popups/WebviewPopUp.h"

#include "controls/Webview.h"
#include "kit/AnchorLayoutData.h"
#include "kit/Header.h"
#include "kit/Stage.h"
#include "managers/Environment.h"
#include "platform/NativeApplication.h"
#include "tools/setAnchorLayoutData.h"

namespace app {

WebviewPopUp::WebviewPopUp(std::string title, std::string address)
    : mTitle(std::move(title)), mAddress(std::move(address)) {}

WebviewPopUp::~WebviewPopUp() = default;

void WebviewPopUp::initialize() {
    BasePopUp::initialize();
    header()->setTitle(mTitle);
    // Kept: the pop-up has left the stage by the time it is disposed.
    mApplication = stage() ? Environment::platform().application : nullptr;
    setFrameRate(FRAME_RATE_OPEN);
    auto webview = std::make_unique<Webview>();
    setAnchorLayoutData(*webview, 0, 0, 0, 0);
    // With the header as top anchor, the page's zero top distance counts from the header, not from
    // the pop-up's edge.
    static_cast<kit::AnchorLayoutData*>(webview->layoutData())->setTopAnchorDisplayObject(header());
    mWebview = addChild(std::move(webview));
    mWebview->load(mAddress);
}

void WebviewPopUp::setFrameRate(int framesPerSecond) {
    if (mApplication) {
        mApplication->setFrameRate(framesPerSecond);
    }
}

// The rate goes back before the pointer is cleared, as setFrameRate does nothing without an
// application.
void WebviewPopUp::dispose() {
    setFrameRate(FRAME_RATE_DEFAULT);
    mApplication = nullptr;
    BasePopUp::dispose();
}

}  // namespace app
