#pragma once

#include <QImage>
#include <QRect>
#include <functional>
#include <optional>

#include "DesktopStage.h"
#include "PainterRenderer.h"
#include "platform/Renderer.h"

class QPainter;

namespace desktop {

// The Renderer port: keeps the newest frame and asks the window to show it. The kit hands over
// a frame only when something changed, so an unchanged screen is never drawn again. Native
// stage bitmaps (the launch image) lie over the display tree, as on the device.
class DesktopRenderer : public platform::Renderer {
public:
    DesktopRenderer(DesktopStage& stage, DesktopFontMetrics& fonts, DesktopImageDecoder& images);

    void render(const platform::RenderList& list) override;

    // Paints the newest frame; `windowScale` maps stage pixels to the painter's coordinates.
    // With `clip`, only that rectangle of the painter is painted.
    void paint(QPainter& painter, double windowScale, const std::optional<QRect>& clip = {});
    // The part of the window that changed since the last call, in the painter's coordinates
    // at `windowScale`; nullopt when all of it must be painted again.
    std::optional<QRect> takeChangedRect(double windowScale);
    // The stage at its full pixel size.
    QImage snapshot();

    void setFrameReady(std::function<void()> callback) { mFrameReady = std::move(callback); }
    // Told after every paint, with the number of the frame it showed (see framesReceived()).
    void setPainted(std::function<void(int)> callback) { mPainted = std::move(callback); }
    // The whole stage is painted again (appearance, bitmaps, a new window).
    void requestRepaint();
    int framesReceived() const { return mFrames; }
    bool hasFrame() const { return mFrames > 0; }
    const platform::RenderList& lastFrame() const { return mList; }
    const std::vector<PainterRenderer::NativeViewPlace>& nativeViews() const {
        return mPainter.nativeViews();
    }
    PainterRenderer& painter() { return mPainter; }

private:
    void paintBitmaps(QPainter& painter, double windowScale);

    DesktopStage& mStage;
    DesktopImageDecoder& mImages;
    PainterRenderer mPainter;
    std::optional<platform::Rect> mChanged;  // stage points since the last takeChangedRect()
    bool mWholeChanged = true;
    platform::RenderList mList;
    int mFrames = 0;
    std::function<void()> mFrameReady;
    std::function<void(int)> mPainted;
};

}  // namespace desktop
