#pragma once

#ifdef VELANTIS_HAVE_WEBENGINE

#include <QImage>
#include <QObject>
#include <QPointer>

#include "MediaHost.h"
#include "platform/WebViewService.h"

class QPainter;
class QRectF;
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
    std::optional<platform::DecodedImage> snapshot(double pixelsPerPoint) override;

    // Draws the page where it lies over the stage, when it shows there (screenshots).
    void paintOver(QPainter& painter, double pixelsPerPoint, const QRectF& stage);

private:
    void place();
    QImage picture(double pixelsPerPoint) const;

    platform::WebViewEvents mEvents;
    MediaHost& mShell;
    QPointer<QWebEngineView> mView;
    platform::Rect mViewPort;
    bool mVisible = true;
    platform::Subscription mGeometry;
};

}  // namespace desktop

#endif
