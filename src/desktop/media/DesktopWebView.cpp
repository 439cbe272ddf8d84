#include "DesktopWebView.h"

#ifdef VELANTIS_HAVE_WEBENGINE

#include <QPainter>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

namespace desktop {

namespace {

// The engine reads the number of an app link as an IPv4 address (app://3 arrives as
// app://0.0.0.3); the app names its menu items by that number, so it gets it back.
std::string linkAsWritten(const QUrl& url) {
    if (url.scheme().toLower() != QStringLiteral("app")) {
        return url.toString().toStdString();
    }
    const QStringList parts = url.host().split(QLatin1Char('.'));
    if (parts.size() != 4) {
        return url.toString().toStdString();
    }
    quint64 number = 0;
    for (const QString& part : parts) {
        bool ok = false;
        const uint value = part.toUInt(&ok);
        if (!ok || value > 255) {
            return url.toString().toStdString();
        }
        number = number * 256 + value;
    }
    // Not through QUrl, which reads a numeric host as an address too.
    const QString rest = url.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority);
    return ("app://" + QString::number(number) + rest).toStdString();
}

// Pages may take the view only to other web pages: any other address (mailto:, app://, a
// javascript:, file: or data: address typed into a link or set by a script) never replaces
// the page; it goes to the app, which decides, as the simulator's web view does.
class WebOnlyPage : public QWebEnginePage {
public:
    WebOnlyPage(QObject* parent, std::function<void(const std::string&)> onLinkOut)
        : QWebEnginePage(parent), mOnLinkOut(std::move(onLinkOut)) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        const QString scheme = url.scheme().toLower();
        if (isMainFrame && scheme != QStringLiteral("http") && scheme != QStringLiteral("https")) {
            // What the app loads itself is a web address already; only the page's own links
            // and scripts go back to it.
            if (type == NavigationTypeTyped) {
                return false;
            }
            // Later, from the loop: the engine is still deciding about this navigation.
            QTimer::singleShot(0, this, [this, link = linkAsWritten(url)] {
                if (mOnLinkOut) {
                    mOnLinkOut(link);
                }
            });
            return false;
        }
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    }

private:
    std::function<void(const std::string&)> mOnLinkOut;
};

}  // namespace

DesktopWebView::DesktopWebView(platform::WebViewEvents events, QWidget* host, MediaHost& shell)
    : mEvents(std::move(events)), mShell(shell) {
    mView = new QWebEngineView(host);
    mView->setPage(new WebOnlyPage(mView, [this](const std::string& url) {
        if (mEvents.onLinkOut) {
            mEvents.onLinkOut(url);
        }
    }));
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
    const QString title = mView->title();
    const QUrl url = mView->url();
    QString bare = url.toString(QUrl::RemoveScheme);
    if (bare.startsWith(QStringLiteral("//"))) {
        bare.remove(0, 2);
    }
    // A page without a title of its own is named after its address by the engine; the app
    // then needs no title at all, so that the header falls back to the menu item's.
    if (title == url.toString() || title == url.toDisplayString() || title == bare) {
        return {};
    }
    return title.toStdString();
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
