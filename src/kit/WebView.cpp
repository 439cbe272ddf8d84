/*
 * Keeps a native web view in step with a control on the stage. The native view is created when the
 * control joins a stage, and the enter-frame listener then copies the control's rectangle and
 * visibility to it. Its callbacks come back as events of the control. Until it exists, a requested
 * address waits in mPendingUrl.
 */
#include "kit/WebView.h"

#include "kit/Stage.h"

namespace kit {

WebView::WebView() {
    mEnterFrame = addEventListener(EVENT_ENTER_FRAME, [this](Event&) { onEnterFrame(); });
}

WebView::~WebView() = default;

void WebView::dispose() {
    mEnterFrame.disconnect();
    mNative.reset();
    Control::dispose();
}

void WebView::onStageChanged(Stage* previous) {
    Control::onStageChanged(previous);
    // Leaving the stage only hides the native view. It is kept, so on the next stage
    // createNativeView() returns at once and the page is not loaded again.
    if (!stage()) {
        setNativeVisible(false);
        return;
    }
    createNativeView();
    // Attached only while it shows; the frames keep it in step from now on.
    setNativeVisible(isShownInTree());
    refreshViewPort();
}

void WebView::createNativeView() {
    if (mNative || isDisposed()) {
        return;
    }
    auto* service = stage()->platform().webViews;
    if (!service->isSupported()) {
        return;
    }
    // The native view calls back later from the loop; a weak token keeps a callback that
    // outlives the control from reaching it.
    std::weak_ptr<void> alive = lifetime();
    platform::WebViewEvents events;
    events.onComplete = [this, alive] {
        if (!alive.expired()) {
            dispatchEventWith(EVENT_COMPLETE);
        }
    };
    events.onLocationChange = [this, alive](const std::string& url) {
        if (!alive.expired()) {
            dispatchEventWith(EVENT_LOCATION_CHANGE, url);
        }
    };
    events.onError = [this, alive](const std::string& error) {
        if (!alive.expired()) {
            dispatchEventWith(EVENT_ERROR, error);
        }
    };
    events.onLinkOut = [this, alive](const std::string& url) {
        if (!alive.expired()) {
            dispatchEventWith(EVENT_LINK_OUT, url, true);
        }
    };
    mNative = service->create(std::move(events));
    if (mNative) {
        // Must agree with mNativeVisible, which starts false: setNativeVisible() skips equal
        // values and would not correct a difference.
        mNative->setVisible(false);
    }
    // The exchange empties mPendingUrl, so the address is loaded once. If no view was made it
    // stays, and location() goes on returning it.
    if (mNative && mPendingUrl) {
        mNative->load(*std::exchange(mPendingUrl, std::nullopt));
    }
}

void WebView::loadURL(const std::string& url) {
    if (mNative) {
        mNative->load(url);
    } else {
        mPendingUrl = url;
    }
}

std::string WebView::location() const {
    return mNative ? mNative->location() : mPendingUrl.value_or("");
}

std::string WebView::title() const {
    return mNative ? mNative->title() : std::string{};
}

bool WebView::isHistoryBackEnabled() const {
    return mNative && mNative->canGoBack();
}

void WebView::historyBack() {
    if (isHistoryBackEnabled()) {
        mNative->goBack();
    }
}

std::optional<platform::DecodedImage> WebView::snapshot(double pixelsPerPoint) {
    return mNative ? mNative->snapshot(pixelsPerPoint) : std::nullopt;
}

void WebView::onEnterFrame() {
    if (!mNative) {
        return;
    }
    // Placed before it is shown, so a view that appears in this frame comes up at the control's
    // current rectangle.
    refreshViewPort();
    setNativeVisible(isShownInTree());
}

void WebView::refreshViewPort() {
    placeNativeView(globalRect());
}

void WebView::placeNativeView(const platform::Rect& rect) {
    mViewPort = rect;
    if (mNative) {
        mNative->setViewPort(rect);
    }
}

platform::Rect WebView::globalRect() const {
    const Rectangle bounds = this->bounds(nullptr);
    return {bounds.x, bounds.y, bounds.width, bounds.height};
}

void WebView::setNativeVisible(bool visible) {
    // Called each frame; the remembered flag limits native calls to real changes.
    if (!mNative || (visible == mNativeVisible)) {
        return;
    }
    mNativeVisible = visible;
    mNative->setVisible(visible);
}

// The walk starts at the control itself, and one hidden ancestor is enough to hide the page. Only
// visible() counts here, not alpha.
bool WebView::isShownInTree() const {
    if (!stage()) {
        return false;
    }
    for (const DisplayObject* object = this; object; object = object->parent()) {
        if (!object->visible()) {
            return false;
        }
    }
    return true;
}

}  // namespace kit
