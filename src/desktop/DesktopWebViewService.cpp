#include "DesktopWebViewService.h"

#include "BrowserWebView.h"
#include "MediaPlugin.h"

namespace desktop {

DesktopWebViewService::DesktopWebViewService(DesktopStage& stage, DesktopImageDecoder& images,
                                             platform::SystemLinks& links)
    : mStage(stage), mImages(images), mLinks(links) {}

bool DesktopWebViewService::hasWebEngine() {
    const auto* api = MediaPlugin::instance().api();
    return api && api->createWebView;
}

std::unique_ptr<platform::WebView> DesktopWebViewService::create(platform::WebViewEvents events) {
    if (mHost) {
        if (const auto* api = MediaPlugin::instance().api(); api && api->createWebView) {
            return api->createWebView(std::move(events), mHost, *this);
        }
    }
    return std::make_unique<BrowserWebView>(std::move(events), mLinks);
}

double DesktopWebViewService::windowPixelsPerPoint() const {
    return mStage.pixelsPerPoint() * mStage.windowScale();
}

platform::Subscription DesktopWebViewService::onGeometryChange(std::function<void()> callback) {
    return mStage.onGeometryChange(std::move(callback));
}

platform::TextureHandle DesktopWebViewService::adoptPicture(const QImage& image) {
    return mImages.adopt(image).handle;
}

void DesktopWebViewService::releasePicture(platform::TextureHandle handle) {
    mImages.release(handle);
}

}  // namespace desktop
