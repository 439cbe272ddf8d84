#include "DesktopRenderer.h"

#include <QPainter>

namespace desktop {

namespace {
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
    mList.commands.assign(list.commands.begin(), list.commands.end());
    mList.glyphs.assign(list.glyphs.begin(), list.glyphs.end());
    mList.clearColor = list.clearColor;
    ++mFrames;
    requestRepaint();
}

void DesktopRenderer::requestRepaint() {
    if (mFrameReady) {
        mFrameReady();
    }
}

void DesktopRenderer::paint(QPainter& painter, double windowScale) {
    const QRectF stageRect(0, 0, mStage.stageWidth() * windowScale,
                           mStage.stageHeight() * windowScale);
    painter.fillRect(stageRect, rgb(hasFrame() ? mList.clearColor : mStage.color()));
    const double scale = windowScale * mStage.pixelsPerPoint();
    painter.save();
    painter.setClipRect(stageRect);
    mPainter.paint(painter, mList, QTransform::fromScale(scale, scale));
    paintBitmaps(painter, windowScale);
    painter.restore();
}

void DesktopRenderer::paintBitmaps(QPainter& painter, double windowScale) {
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

QImage DesktopRenderer::snapshot() {
    QImage image(mStage.stageWidth(), mStage.stageHeight(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter, 1.0);
    painter.end();
    return image;
}

}  // namespace desktop
