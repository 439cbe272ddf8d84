/*
 * Shows web pages in a native view and, while frozen, a picture of the page in its place. Freezing
 * only takes the picture and marks the size invalid; the next draw() fills or empties the still
 * view. refreshViewPort() parks the native view off the stage as long as the freeze lasts.
 */
#include "controls/Webview.h"

#include "Log.h"
#include "kit/ImageLoader.h"
#include "kit/Stage.h"
#include "kit/Texture.h"
#include "managers/Environment.h"
#include "tools/encodeWebAddress.h"

namespace app {

Webview::Webview() = default;

Webview::~Webview() = default;

void Webview::initialize() {
    kit::WebView::initialize();
    auto still = std::make_unique<kit::ImageLoader>();
    still->setScaleMode(kit::ImageLoader::ScaleMode::FillAndCrop);
    mStillView = addChild(std::move(still));
}

void Webview::setFreezed(bool freezed) {
    // A repeated freeze stops here and so keeps the picture already taken.
    if (freezed == mIsFreezed) {
        return;
    }
    mIsFreezed = freezed;
    if (mIsFreezed) {
        takeSnapshot();
    }
    invalidate(INVALIDATION_FLAG_SIZE);
}

bool Webview::load(const std::string& address) {
    const auto encoded = encodeWebAddress(address);
    if (!encoded) {
        Log::warning("Not a web address, not loaded: " + address, this);
        return false;
    }
    loadURL(*encoded);
    return true;
}

void Webview::takeSnapshot() {
    // The old picture goes first: with no stage or a failed snapshot, none is left and draw()
    // clears the still view.
    mSnapshot.reset();
    if (!stage()) {
        return;
    }
    const double scale = stage()->contentScaleFactor() > 0 ? stage()->contentScaleFactor() : 1;
    if (auto picture = snapshot(scale)) {
        mSnapshot = kit::Texture::fromDecoded(Environment::platform().images, *picture, scale);
    }
}

void Webview::draw() {
    kit::WebView::draw();
    if (!isInvalid(INVALIDATION_FLAG_SIZE) || !mStillView) {
        return;
    }
    if (mIsFreezed) {
        // No picture counts as not fitting, so a frozen view without one tries again at each size
        // change.
        const bool fits =
            mSnapshot && mSnapshot->width() == width() && mSnapshot->height() == height();
        if (!fits) {
            takeSnapshot();
        }
        if (mSnapshot) {
            mStillView->setSource(mSnapshot);
        } else {
            mStillView->clearSource();
        }
    } else {
        mSnapshot.reset();
        mStillView->clearSource();
    }
    mStillView->setSize(width(), height());
}

void Webview::refreshViewPort() {
    if (!mIsFreezed) {
        kit::WebView::refreshViewPort();
        return;
    }
    // Just outside the stage, where it cannot be seen, keeping its size.
    const platform::Rect& port = viewPort();
    if (stage() && port.width > 0 && port.height > 0) {
        // On a 400 x 800 stage, a 400 x 600 view goes to (400, 800).
        placeNativeView({stage()->stageWidth(), stage()->stageHeight(), port.width, port.height});
    }
}

}  // namespace app
