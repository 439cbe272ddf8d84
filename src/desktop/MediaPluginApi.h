#pragma once

#include <memory>
#include <string>

#include "MediaHost.h"
#include "ZbarDecoder.h"
#include "platform/AudioService.h"
#include "platform/ScannerService.h"
#include "platform/WebViewService.h"

class QPainter;
class QRectF;
class QWidget;

namespace desktop {

// The entry table of the media library (web engine, audio, camera), which the shell opens when
// the first web view, audio stream or camera scan is made so that a start that only shows the menu
// maps neither. Both sides are built from this header in one build.
struct MediaPluginApi {
    static constexpr int VERSION = 3;
    static constexpr const char* ENTRY = "velantis_media_plugin";

    int version = VERSION;
    // Null when the library was built without a web engine.
    std::unique_ptr<platform::WebView> (*createWebView)(platform::WebViewEvents events,
                                                        QWidget* host, MediaHost& shell) = nullptr;
    // Draws a view made by createWebView where it lies over a picture of the stage.
    void (*paintWebViewOver)(platform::WebView& view, QPainter& painter, double pixelsPerPoint,
                             const QRectF& stage) = nullptr;
    std::unique_ptr<platform::AudioStream> (*openAudio)(const std::string& url,
                                                        platform::AudioEvents events) = nullptr;
    // Whether a camera is there to scan codes with.
    bool (*hasCamera)() = nullptr;
    // The camera's scanner view over `parent`, started; null when no camera would start.
    QWidget* (*startScannerView)(QWidget* parent, const platform::ScanOptions& options,
                                 std::function<void(const ZbarDecoder::Code&)> onFound,
                                 std::function<void()> onCancel) = nullptr;
};

}  // namespace desktop

// The library's one exported symbol.
extern "C" {
using VelantisMediaEntry = const desktop::MediaPluginApi* (*)();
}
