/*
 * Gathers the web view, audio, camera and scanner functions into one table of function pointers,
 * which a single exported C function hands out. Without VELANTIS_HAVE_WEBENGINE the two web view
 * entries are not assigned here and keep what MediaPluginApi gives them.
 */
#include "DesktopAudioStream.h"
#include "DesktopWebView.h"
#include "MediaPluginApi.h"
#include "ScannerView.h"

#include <QMediaDevices>

namespace {

#ifdef VELANTIS_HAVE_WEBENGINE
std::unique_ptr<platform::WebView> createWebView(platform::WebViewEvents events, QWidget* host,
                                                 desktop::MediaHost& shell) {
    return std::make_unique<desktop::DesktopWebView>(std::move(events), host, shell);
}

void paintWebViewOver(platform::WebView& view, QPainter& painter, double pixelsPerPoint,
                      const QRectF& stage) {
    // The cast is unchecked, so the view must be one that createWebView made.
    static_cast<desktop::DesktopWebView&>(view).paintOver(painter, pixelsPerPoint, stage);
}
#endif

std::unique_ptr<platform::AudioStream> openAudio(const std::string& url,
                                                 platform::AudioEvents events) {
    return std::make_unique<desktop::DesktopAudioStream>(url, std::move(events));
}

bool hasCamera() {
    return !QMediaDevices::videoInputs().isEmpty();
}

QWidget* startScannerView(QWidget* parent, const platform::ScanOptions& options,
                          std::function<void(const desktop::ZbarDecoder::Code&)> onFound,
                          std::function<void()> onCancel) {
    auto* view = new desktop::ScannerView(parent, options, std::move(onFound), std::move(onCancel));
    if (!view->start()) {
        // start() fails before it shows the view, so the view is left to the event loop to delete
        // and null tells the caller that no scanner opened.
        view->deleteLater();
        return nullptr;
    }
    return view;
}

desktop::MediaPluginApi makeApi() {
    desktop::MediaPluginApi api;
#ifdef VELANTIS_HAVE_WEBENGINE
    api.createWebView = &createWebView;
    api.paintWebViewOver = &paintWebViewOver;
#endif
    api.openAudio = &openAudio;
    api.hasCamera = &hasCamera;
    api.startScannerView = &startScannerView;
    return api;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const desktop::MediaPluginApi*
velantis_media_plugin() {
    // Built on the first call and shared by later ones; the caller must not delete it.
    static const desktop::MediaPluginApi api = makeApi();
    return &api;
}
