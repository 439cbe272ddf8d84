#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "kit/Connection.h"
#include "kit/Control.h"
#include "platform/WebViewService.h"

namespace kit {

// A control that hosts a native web view. The native view lies over the display tree; each
// frame it is kept in step with the control's place on the stage and shown only while the
// control and every object above it are visible. It is made when the control first joins a
// stage (an address loaded before that waits) and closed on dispose.
class WebView : public Control {
public:
    static constexpr std::string_view EVENT_COMPLETE = "complete";               // each page loaded
    static constexpr std::string_view EVENT_LOCATION_CHANGE = "locationChange";  // data: text
    static constexpr std::string_view EVENT_ERROR = "error";                     // data: text
    // The page followed a link that is no web page (the page stays); it bubbles, data: text.
    static constexpr std::string_view EVENT_LINK_OUT = "linkOut";

    WebView();
    ~WebView() override;

    void loadURL(const std::string& url);
    std::string location() const;
    std::string title() const;
    bool isHistoryBackEnabled() const;
    void historyBack();
    // A picture of the page at `pixelsPerPoint`, owned by the caller; none without a view.
    std::optional<platform::DecodedImage> snapshot(double pixelsPerPoint);

    platform::WebView* nativeView() const { return mNative.get(); }
    // The rectangle the native view was last placed at, in stage points.
    const platform::Rect& viewPort() const { return mViewPort; }

    void dispose() override;

protected:
    void onStageChanged(Stage* previous) override;
    // Places the native view over the control; subclasses may place it elsewhere.
    virtual void refreshViewPort();
    void placeNativeView(const platform::Rect& rect);
    // The control's rectangle on the stage, in points.
    platform::Rect globalRect() const;

private:
    void createNativeView();
    void onEnterFrame();
    void setNativeVisible(bool visible);
    bool isShownInTree() const;

    std::unique_ptr<platform::WebView> mNative;
    std::optional<std::string> mPendingUrl;
    platform::Rect mViewPort;
    bool mNativeVisible = false;
    ScopedConnection mEnterFrame;
};

}  // namespace kit
