#pragma once

#include <memory>
#include <vector>

#include "platform/WebViewService.h"

namespace desktop {

// A web view of the media library that is on the service's list of live views for as long as
// it lives, so that a screenshot can draw every page over the stage.
class ListedWebView : public platform::WebView {
public:
    using LiveViews = std::vector<platform::WebView*>;

    ListedWebView(std::shared_ptr<LiveViews> live, std::unique_ptr<platform::WebView> view);
    ~ListedWebView() override;

    void load(const std::string& url) override { mView->load(url); }
    void setViewPort(const platform::Rect& rect) override { mView->setViewPort(rect); }
    void setVisible(bool visible) override { mView->setVisible(visible); }
    std::string title() const override { return mView->title(); }
    std::string location() const override { return mView->location(); }
    bool canGoBack() const override { return mView->canGoBack(); }
    void goBack() override { mView->goBack(); }
    std::optional<platform::DecodedImage> snapshot(double pixelsPerPoint) override {
        return mView->snapshot(pixelsPerPoint);
    }

private:
    std::shared_ptr<LiveViews> mLive;
    std::unique_ptr<platform::WebView> mView;
};

}  // namespace desktop
