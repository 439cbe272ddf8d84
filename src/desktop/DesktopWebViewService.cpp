#include "DesktopWebViewService.h"

#include <QPainter>
#include <algorithm>

#include "BrowserWebView.h"
#include "DesktopWebView.h"

namespace desktop {

namespace {

#ifdef VELANTIS_HAVE_WEBENGINE
// A web view that leaves the service's list when it goes.
class ListedWebView : public DesktopWebView {
public:
    ListedWebView(std::shared_ptr<std::vector<platform::WebView*>> live,
                  platform::WebViewEvents events, QWidget* host, DesktopStage& stage,
                  DesktopImageDecoder& images)
        : DesktopWebView(std::move(events), host, stage, images), mLive(std::move(live)) {
        mLive->push_back(this);
    }
    ~ListedWebView() override { std::erase(*mLive, this); }

private:
    std::shared_ptr<std::vector<platform::WebView*>> mLive;
};
#endif

}  // namespace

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
        return std::make_unique<ListedWebView>(mLive, std::move(events), mHost, mStage, mImages);
    }
#endif
    return std::make_unique<BrowserWebView>(std::move(events), mLinks);
}

void DesktopWebViewService::paintOver(QPainter& painter) {
#ifdef VELANTIS_HAVE_WEBENGINE
    const QRectF stage(0, 0, mStage.stageWidth(), mStage.stageHeight());
    for (auto* view : *mLive) {
        static_cast<DesktopWebView*>(view)->paintOver(painter, mStage.pixelsPerPoint(), stage);
    }
#else
    (void)painter;
#endif
}

}  // namespace desktop
