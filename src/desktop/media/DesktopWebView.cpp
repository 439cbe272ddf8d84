#include "DesktopWebView.h"

#ifdef VELANTIS_HAVE_WEBENGINE

#include <QPainter>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

// Pages may take the view only to other web pages: a javascript:, file: or data: address
// (typed into a link or set by a script) never replaces the page.
class WebOnlyPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        const QString scheme = url.scheme().toLower();
        if (isMainFrame && scheme != QStringLiteral("http") && scheme != QStringLiteral("https")) {
            return false;
        }
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    }
};

}  // namespace

DesktopWebView::DesktopWebView(platform::WebViewEvents events, QWidget* host, MediaHost& shell)
    : mEvents(std::move(events)), mShell(shell) {
    mView = new QWebEngineView(host);
    mView->setPage(new WebOnlyPage(mView));
    QObject::connect(mView, &QWebEngineView::urlChanged, mView, [this](const QUrl& url) {
        if (mEvents.onLocationChange) {
            mEvents.onLocationChange(url.toString().toStdString());
        }
    });
    QObject::connect(mView, &QWebEngineView::loadFinished, mView, [this](bool ok) {
        if (ok && mEvents.onComplete) {
            mEvents.onComplete();
        } else if (!ok && mEvents.onError) {
            mEvents.onError("the page could not be loaded");
        }
    });
    mGeometry = mShell.onGeometryChange([this] { place(); });
    place();
    mView->show();
}

DesktopWebView::~DesktopWebView() {
    if (mView) {
        mView->disconnect();
        mView->page()->disconnect();
        mView->deleteLater();
    }
}

void DesktopWebView::load(const std::string& url) {
    mView->load(QUrl(QString::fromStdString(url)));
}

void DesktopWebView::setViewPort(const platform::Rect& rect) {
    if (rect == mViewPort) {
        return;
    }
    mViewPort = rect;
    place();
}

void DesktopWebView::setVisible(bool visible) {
    mVisible = visible;
    mView->setVisible(visible);
    if (visible) {
        mView->raise();
    }
}

void DesktopWebView::place() {
    const double scale = mShell.windowPixelsPerPoint();
    mView->setGeometry(static_cast<int>(std::lround(mViewPort.x * scale)),
                       static_cast<int>(std::lround(mViewPort.y * scale)),
                       static_cast<int>(std::lround(mViewPort.width * scale)),
                       static_cast<int>(std::lround(mViewPort.height * scale)));
    // A CSS pixel is a point, as on the device: pages lay out at the device's width.
    if (std::abs(mView->zoomFactor() - scale) > 0.001) {
        mView->setZoomFactor(std::clamp(scale, 0.25, 5.0));
    }
    mView->raise();
}

std::string DesktopWebView::title() const {
    return mView->title().toStdString();
}

std::string DesktopWebView::location() const {
    return mView->url().toString().toStdString();
}

bool DesktopWebView::canGoBack() const {
    return mView->history()->canGoBack();
}

void DesktopWebView::goBack() {
    mView->back();
}

QImage DesktopWebView::picture(double pixelsPerPoint) const {
    const QImage grabbed = mView->grab().toImage();
    const int width = static_cast<int>(std::lround(mViewPort.width * pixelsPerPoint));
    const int height = static_cast<int>(std::lround(mViewPort.height * pixelsPerPoint));
    if (grabbed.isNull() || width <= 0 || height <= 0) {
        return {};
    }
    // White below, as an opaque bitmap: a page without a background shows white too.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, width, height), grabbed);
    return image;
}

std::optional<platform::DecodedImage> DesktopWebView::snapshot(double pixelsPerPoint) {
    QImage image = picture(pixelsPerPoint);
    if (image.isNull()) {
        return std::nullopt;
    }
    return mShell.adoptPicture(std::move(image));
}

void DesktopWebView::paintOver(QPainter& painter, double pixelsPerPoint, const QRectF& stage) {
    const QRectF target(mViewPort.x * pixelsPerPoint, mViewPort.y * pixelsPerPoint,
                        mViewPort.width * pixelsPerPoint, mViewPort.height * pixelsPerPoint);
    if (!mVisible || !mView || !target.intersects(stage)) {
        return;
    }
    const QImage image = picture(pixelsPerPoint);
    if (!image.isNull()) {
        painter.drawImage(target.topLeft(), image);
    }
}

}  // namespace desktop

#endif
