#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "DesktopImageDecoder.h"
#include "DesktopStage.h"
#include "MediaHost.h"
#include "platform/SystemLinks.h"
#include "platform/WebViewService.h"

class QPainter;

namespace desktop {

// Web views over the stage with Qt WebEngine from the media library, opened with the first
// view, or the system browser where the engine is missing.
class DesktopWebViewService : public platform::WebViewService, public MediaHost {
public:
    DesktopWebViewService(DesktopStage& stage, DesktopImageDecoder& images,
                          platform::SystemLinks& links);

    // The window the engine's views go into; set before it is first shown, it is made ready
    // for them at once (see prepareForWebViews), so that the first view keeps its native window.
    void setHost(QWidget* host);
    // The engine's view composes the whole window on the GPU; a window made for the raster
    // would then be made again, with a new native window. A hidden GPU child from the start
    // makes it a GPU window once. Nothing where no GPU context can be made.
    static void prepareForWebViews(QWidget& window);
    bool isSupported() const override { return true; }
    std::unique_ptr<platform::WebView> create(platform::WebViewEvents events) override;

    // Whether web views can use the engine; opens the media library.
    static bool hasWebEngine();

    double windowPixelsPerPoint() const override;
    platform::Subscription onGeometryChange(std::function<void()> callback) override;
    platform::DecodedImage adoptPicture(QImage image) override;

    // Draws every web view that shows over the stage into a picture of the stage (at its
    // full pixel size), so that a screenshot holds what the user sees.
    void paintOver(QPainter& painter);

private:
    DesktopStage& mStage;
    DesktopImageDecoder& mImages;
    platform::SystemLinks& mLinks;
    QPointer<QWidget> mHost;
    std::shared_ptr<std::vector<platform::WebView*>> mLive =
        std::make_shared<std::vector<platform::WebView*>>();
};

}  // namespace desktop
