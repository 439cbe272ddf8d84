#include "DesktopWebViewService.h"

#include "BrowserWebView.h"
#include "DesktopWebView.h"

namespace desktop {

DesktopWebViewService::DesktopWebViewService(DesktopStage& stage, DesktopImageDecoder& images,
                                             platform::SystemLinks& links)
    : mStage(stage), mImages(images), mLinks(links) {}

bool DesktopWebViewService::hasWebEngine() {
#ifdef VELANTIS_HAVE_WEBENGINE
    return true;
#else
    return false;
#endif
}

std::unique_ptr<platform::WebView> DesktopWebViewService::create(platform::WebViewEvents events) {
#ifdef VELANTIS_HAVE_WEBENGINE
    if (mHost) {
        return std::make_unique<DesktopWebView>(std::move(events), mHost, mStage, mImages);
    }
#endif
    return std::make_unique<BrowserWebView>(std::move(events), mLinks);
}

}  // namespace desktop
