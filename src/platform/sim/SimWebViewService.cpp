#include "SimWebViewService.h"

#include <algorithm>

namespace sim {

namespace {
// Tells the service when one of its views dies, so views() never holds a dangling pointer.
class TrackedWebView : public SimWebView {
public:
    TrackedWebView(SimWebViewService& service, platform::WebViewEvents events)
        : SimWebView(std::move(events)), mService(service) {}
    ~TrackedWebView() override { mService.forget(this); }

private:
    SimWebViewService& mService;
};
}  // namespace

void SimWebView::load(const std::string& url) {
    mHistory.push_back(url);
    if (mEvents.onLocationChange) {
        mEvents.onLocationChange(url);
    }
}

void SimWebView::goBack() {
    if (canGoBack()) {
        mHistory.pop_back();
        if (mEvents.onLocationChange) {
            mEvents.onLocationChange(mHistory.back());
        }
    }
}

void SimWebView::complete(const std::string& title) {
    mTitle = title;
    if (mEvents.onComplete) {
        mEvents.onComplete();
    }
}

std::unique_ptr<platform::WebView> SimWebViewService::create(platform::WebViewEvents events) {
    auto view = std::make_unique<TrackedWebView>(*this, std::move(events));
    mViews.push_back(view.get());
    return view;
}

void SimWebViewService::forget(SimWebView* view) {
    std::erase(mViews, view);
}

}  // namespace sim
