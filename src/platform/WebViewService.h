#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ImageDecoder.h"
#include "RenderList.h"

namespace platform {

struct WebViewEvents {
    std::function<void(const std::string& url)> onLocationChange;
    std::function<void()> onComplete;
    std::function<void(const std::string& error)> onError;
    // The page followed a link that is no http or https address (mailto:, tel:, app://,
    // javascript:, ...): the view stays on its page and leaves the link to the app.
    std::function<void(const std::string& url)> onLinkOut;
};

// A native web view laid over the stage at its view port (points).
class WebView {
public:
    virtual ~WebView() = default;
    virtual void load(const std::string& url) = 0;
    virtual void setViewPort(const Rect& rect) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual std::string title() const = 0;
    virtual std::string location() const = 0;
    virtual bool canGoBack() const = 0;
    virtual void goBack() = 0;
    // A picture of the page at `pixelsPerPoint` pixels per point of the view port, for
    // transitions; the caller owns it and releases it through the platform's ImageDecoder.
    // None when no picture can be made.
    virtual std::optional<DecodedImage> snapshot(double pixelsPerPoint) = 0;
};

class WebViewService {
public:
    virtual ~WebViewService() = default;
    virtual bool isSupported() const = 0;
    virtual std::unique_ptr<WebView> create(WebViewEvents events) = 0;
};

}  // namespace platform
