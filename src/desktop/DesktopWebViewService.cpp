/*
 * Gives out web views, from the media library's engine where a host window and the library allow
 * it and otherwise from the system browser. Engine views share a list of live views with this
 * service, which paintOver walks to add them to a picture of the stage. The host has to be set
 * before create is called for the engine to be used.
 */
#include "DesktopWebViewService.h"

#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QPainter>

#include "BrowserWebView.h"
#include "ListedWebView.h"
#include "MediaPlugin.h"

namespace desktop {

DesktopWebViewService::DesktopWebViewService(DesktopStage& stage, DesktopImageDecoder& images,
                                             platform::SystemLinks& links)
    : mStage(stage), mImages(images), mLinks(links) {}

void DesktopWebViewService::setHost(QWidget* host) {
    mHost = host;
    if (host) {
        prepareForWebViews(*host);
    }
}

void DesktopWebViewService::prepareForWebViews(QWidget& window) {
    // Finding the child by name lets the same window be prepared repeatedly without gaining a
    // second one.
    if (window.findChild<QOpenGLWidget*>(QStringLiteral("webViewGround"),
                                         Qt::FindDirectChildrenOnly)) {
        return;
    }
    // Only a probe, gone on return: it tells whether a GPU context can be made before the window
    // is given a child that needs one.
    QOpenGLContext context;
    if (!context.create()) {
        return;
    }
    auto* ground = new QOpenGLWidget(&window);
    ground->setObjectName(QStringLiteral("webViewGround"));
    ground->setAttribute(Qt::WA_TransparentForMouseEvents);
    ground->resize(0, 0);
    ground->hide();
}

bool DesktopWebViewService::hasWebEngine() {
    const auto* api = MediaPlugin::instance().api();
    return api && api->createWebView;
}

std::unique_ptr<platform::WebView> DesktopWebViewService::create(platform::WebViewEvents events) {
    // The host is a QPointer, so it turns null once the window is destroyed and later views go to
    // the browser. Testing it first also avoids opening the media library without a host.
    if (mHost) {
        if (const auto* api = MediaPlugin::instance().api(); api && api->createWebView) {
            return std::make_unique<ListedWebView>(
                mLive, api->createWebView(std::move(events), mHost, *this));
        }
    }
    return std::make_unique<BrowserWebView>(std::move(events), mLinks);
}

void DesktopWebViewService::paintOver(QPainter& painter) {
    if (mLive->empty()) {
        return;  // the media library is not opened for a screenshot without web views
    }
    const auto* api = MediaPlugin::instance().api();
    if (!api || !api->paintWebViewOver) {
        return;
    }
    const QRectF stage(0, 0, mStage.stageWidth(), mStage.stageHeight());
    for (auto* view : *mLive) {
        api->paintWebViewOver(*view, painter, mStage.pixelsPerPoint(), stage);
    }
}

double DesktopWebViewService::windowPixelsPerPoint() const {
    // With 2 pixels per point and a window scale of 1.5, a point covers 3 window pixels. paintOver
    // leaves the window scale out because it draws into the stage's own picture.
    return mStage.pixelsPerPoint() * mStage.windowScale();
}

platform::Subscription DesktopWebViewService::onGeometryChange(std::function<void()> callback) {
    return mStage.onGeometryChange(std::move(callback));
}

platform::DecodedImage DesktopWebViewService::adoptPicture(QImage image) {
    return mImages.adopt(std::move(image));
}

}  // namespace desktop
