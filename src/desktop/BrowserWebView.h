#pragma once

#include <QObject>

#include "platform/SystemLinks.h"
#include "platform/WebViewService.h"

namespace desktop {

// Where the shell was built without Qt WebEngine: pages open in the system browser and the
// load reports itself complete, so the app's flow carries on.
class BrowserWebView : public platform::WebView {
public:
    BrowserWebView(platform::WebViewEvents events, platform::SystemLinks& links);

    void load(const std::string& url) override;
    void setViewPort(const platform::Rect&) override {}
    void setVisible(bool) override {}
    std::string title() const override { return {}; }
    std::string location() const override { return mLocation; }
    bool canGoBack() const override { return false; }
    void goBack() override {}
    std::optional<platform::DecodedImage> snapshot(double) override { return std::nullopt; }

private:
    platform::WebViewEvents mEvents;
    platform::SystemLinks& mLinks;
    std::string mLocation;
    QObject mContext;  // drops the pending completion with the view
};

}  // namespace desktop
