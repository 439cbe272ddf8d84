#include "DesktopWebView.h"

#ifdef VELANTIS_HAVE_WEBENGINE

#include <QWebEngineHistory>
#include <QWebEngineView>
#include <cmath>

namespace desktop {

DesktopWebView::DesktopWebView(platform::WebViewEvents events, QWidget* host, MediaHost& shell)
    : mEvents(std::move(events)), mShell(shell) {
    mView = new QWebEngineView(host);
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
    if (mSnapshot) {
        mShell.releasePicture(mSnapshot);
    }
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
    mViewPort = rect;
    place();
}

void DesktopWebView::setVisible(bool visible) {
    mVisible = visible;
    mView->setVisible(visible);
}

void DesktopWebView::place() {
    const double scale = mShell.windowPixelsPerPoint();
    mView->setGeometry(static_cast<int>(std::lround(mViewPort.x * scale)),
                       static_cast<int>(std::lround(mViewPort.y * scale)),
                       static_cast<int>(std::lround(mViewPort.width * scale)),
                       static_cast<int>(std::lround(mViewPort.height * scale)));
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

platform::TextureHandle DesktopWebView::snapshot() {
    if (mSnapshot) {
        mShell.releasePicture(mSnapshot);
        mSnapshot = 0;
    }
    const QImage image = mView->grab().toImage();
    if (image.isNull()) {
        return 0;
    }
    mSnapshot = mShell.adoptPicture(image);
    return mSnapshot;
}

}  // namespace desktop

#endif
