#pragma once

#include <string>
#include <vector>

#include "platform/WebViewService.h"

namespace sim {

// Web views that remember what they loaded; a test finishes a load with complete().
class SimWebView : public platform::WebView {
public:
    explicit SimWebView(platform::WebViewEvents events) : mEvents(std::move(events)) {}

    void load(const std::string& url) override;
    void setViewPort(const platform::Rect& rect) override { mViewPort = rect; }
    void setVisible(bool visible) override { mVisible = visible; }
    std::string title() const override { return mTitle; }
    std::string location() const override { return mHistory.empty() ? "" : mHistory.back(); }
    bool canGoBack() const override { return mHistory.size() > 1; }
    void goBack() override;
    platform::TextureHandle snapshot() override { return 0; }

    void complete(const std::string& title = {});
    const std::vector<std::string>& history() const { return mHistory; }
    const platform::Rect& viewPort() const { return mViewPort; }
    bool visible() const { return mVisible; }

private:
    platform::WebViewEvents mEvents;
    std::vector<std::string> mHistory;
    std::string mTitle;
    platform::Rect mViewPort;
    bool mVisible = true;
};

class SimWebViewService : public platform::WebViewService {
public:
    bool isSupported() const override { return true; }
    std::unique_ptr<platform::WebView> create(platform::WebViewEvents events) override;

    // Views created so far that are still alive (in order of creation).
    const std::vector<SimWebView*>& views() const { return mViews; }
    void forget(SimWebView* view);

private:
    std::vector<SimWebView*> mViews;
};

}  // namespace sim
