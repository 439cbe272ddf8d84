/*
 * Keeps a copy of the newest frame and works out how little of the window has to be painted for
 * it. render() compares the new list with the stored one, adds the difference to the pending
 * change and calls the frame-ready callback. The window side then fetches the pending area with
 * takeChangedRect() and passes it to paint() as the clip. Taking the area resets it, so the caller
 * has to paint what it was given.
 */
#include "DesktopRenderer.h"

#include <QPainter>
#include <cmath>

#include "RenderDiff.h"

namespace desktop {

namespace {
// Reads 0xRRGGBB, so 0xFF8000 becomes 255, 128, 0. The top byte is ignored and the colour is
// opaque.
QColor rgb(std::uint32_t color) {
    return QColor((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
}
}  // namespace

DesktopRenderer::DesktopRenderer(DesktopStage& stage, DesktopFontMetrics& fonts,
                                 DesktopImageDecoder& images)
    : mStage(stage), mImages(images), mPainter(fonts, images) {
    mList.commands.reserve(256);
    mList.glyphs.reserve(1024);
}

void DesktopRenderer::render(const platform::RenderList& list) {
    if (hasFrame()) {
        const auto changed = RenderDiff::changed(mList, list);
        if (!changed) {
            ++mFrames;
            return;  // the same picture as the one on screen
        }
        // Several frames can arrive before the window paints; replacing the area instead of
        // joining it would leave the earlier changes undrawn.
        mChanged = mChanged ? RenderDiff::unite(*mChanged, *changed) : *changed;
    } else {
        mWholeChanged = true;
    }
    // Assigning into the old lists reuses their storage from frame to frame.
    mList.commands.assign(list.commands.begin(), list.commands.end());
    mList.glyphs.assign(list.glyphs.begin(), list.glyphs.end());
    mList.clearColor = list.clearColor;
    ++mFrames;
    if (mFrameReady) {
        mFrameReady();
    }
}

void DesktopRenderer::requestRepaint() {
    mWholeChanged = true;
    if (mFrameReady) {
        mFrameReady();
    }
}

std::optional<QRect> DesktopRenderer::takeChangedRect(double windowScale) {
    // With no recorded change the answer is also the whole window, not an empty area.
    const bool whole = mWholeChanged || !mChanged;
    const auto changed = mChanged;
    mWholeChanged = false;
    mChanged.reset();
    if (whole) {
        return std::nullopt;
    }
    // Points to stage pixels to window. At window scale 0.5 and 3 pixels per point the factor is
    // 1.5: x 3 and width 5 become 4.5 to 12, which toAlignedRect() widens to 4 to 12 so that
    // partly covered pixels are included.
    const double scale = windowScale * mStage.pixelsPerPoint();
    const QRectF device(changed->x * scale, changed->y * scale, changed->width * scale,
                        changed->height * scale);
    const QRect stage(0, 0, static_cast<int>(std::ceil(mStage.stageWidth() * windowScale)),
                      static_cast<int>(std::ceil(mStage.stageHeight() * windowScale)));
    return device.toAlignedRect().intersected(stage);
}

void DesktopRenderer::paint(QPainter& painter, double windowScale,
                            const std::optional<QRect>& clip) {
    const QRectF stageRect(0, 0, mStage.stageWidth() * windowScale,
                           mStage.stageHeight() * windowScale);
    painter.save();
    // This replaces the painter's clip, so it comes first and the caller's rectangle can only
    // narrow it; restore() brings the old clip back.
    painter.setClipRect(stageRect);
    if (clip) {
        painter.setClipRect(*clip, Qt::IntersectClip);
    }
    painter.fillRect(stageRect, rgb(hasFrame() ? mList.clearColor : mStage.color()));
    const double scale = windowScale * mStage.pixelsPerPoint();
    mPainter.paint(painter, mList, QTransform::fromScale(scale, scale), clip);
    paintBitmaps(painter, windowScale);
    painter.restore();
    if (mPainted) {
        mPainted(mFrames);
    }
}

void DesktopRenderer::paintBitmaps(QPainter& painter, double windowScale) {
    // The map runs by rising id, so a bitmap added later lies on top. Positions are in stage
    // pixels, hence the window scale alone.
    for (const auto& [id, bitmap] : mStage.bitmaps()) {
        const QImage* image = mImages.image(bitmap.texture);
        if (!image) {
            continue;
        }
        painter.setRenderHint(QPainter::SmoothPixmapTransform, bitmap.smoothing);
        painter.drawImage(QRectF(bitmap.x * windowScale, bitmap.y * windowScale,
                                 bitmap.width * windowScale, bitmap.height * windowScale),
                          *image);
    }
}

// Goes through paint() at scale 1, so the painted callback is told about a snapshot too.
QImage DesktopRenderer::snapshot() {
    QImage image(mStage.stageWidth(), mStage.stageHeight(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter, 1.0);
    // The painter must let go of the image before it is returned.
    painter.end();
    return image;
}

}  // namespace desktop
