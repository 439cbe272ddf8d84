#pragma once

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QTransform>
#include <map>
#include <vector>

#include "DesktopFontMetrics.h"
#include "DesktopImageDecoder.h"
#include "platform/RenderList.h"

class QPainter;

namespace desktop {

// Draws a RenderList with QPainter: quads, images (source rectangle, tint, smoothing), glyph
// runs exactly at the positions the layout gave them, with the fonts the metrics measured, and
// nested clips. Native views are not drawn; their places are kept for the shell.
class PainterRenderer {
public:
    struct NativeViewPlace {
        std::uint64_t id = 0;
        QRectF rect;  // device coordinates of the painter
        bool operator==(const NativeViewPlace&) const = default;
    };

    PainterRenderer(DesktopFontMetrics& fonts, DesktopImageDecoder& images);

    // `pointsToDevice` maps stage points to the painter's coordinates.
    void paint(QPainter& painter, const platform::RenderList& list,
               const QTransform& pointsToDevice);
    const std::vector<NativeViewPlace>& nativeViews() const { return mNativeViews; }

private:
    void drawQuad(QPainter& painter, const platform::RenderCommand& command);
    void drawImage(QPainter& painter, const platform::RenderCommand& command);
    void drawGlyphs(QPainter& painter, const platform::RenderList& list,
                    const platform::RenderCommand& command);
    void drawUnderlines(QPainter& painter, const platform::RenderList& list,
                        const platform::RenderCommand& command);
    const QImage& tinted(platform::TextureHandle handle, const QImage& image, std::uint32_t tint);

    DesktopFontMetrics& mFonts;
    DesktopImageDecoder& mImages;
    QList<quint32> mGlyphIndexes;
    QList<QPointF> mGlyphPositions;
    std::map<std::pair<platform::TextureHandle, std::uint32_t>, QImage> mTinted;
    std::vector<NativeViewPlace> mNativeViews;
};

}  // namespace desktop
