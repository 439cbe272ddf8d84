#pragma once

#ifdef VELANTIS_HAVE_WEBENGINE

#include <QObject>
#include <QPointer>

#include "MediaHost.h"
#include "platform/WebViewService.h"

class QWebEngineView;
class QWidget;

namespace desktop {

// A QWebEngineView laid over the stage at the app's view port (points).
class DesktopWebView : public platform::WebView {
public:
    DesktopWebView(platform::WebViewEvents events, QWidget* host, MediaHost& shell);
    ~DesktopWebView() override;

    void load(const std::string& url) override;
    void setViewPort(const platform::Rect& rect) override;
    void setVisible(bool visible) override;
    std::string title() const override;
    std::string location() const override;
    bool canGoBack() const override;
    void goBack() override;
    platform::TextureHandle snapshot() override;

private:
    void place();

    platform::WebViewEvents mEvents;
    MediaHost& mShell;
    QPointer<QWebEngineView> mView;
    platform::Rect mViewPort;
    bool mVisible = true;
    platform::TextureHandle mSnapshot = 0;
    platform::Subscription mGeometry;
};

}  // namespace desktop

#endif
