#pragma once

#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QTransform>
#include <cstddef>
#include <list>
#include <map>
#include <optional>
#include <tuple>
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

    // Pictures kept at their drawn size, at most this many bytes.
    static constexpr std::size_t SCALED_CACHE_BYTES = 96u << 20;

    // `pointsToDevice` maps stage points to the painter's coordinates. With `deviceClip`, only
    // that rectangle of the painter is drawn and steps wholly outside it are skipped.
    void paint(QPainter& painter, const platform::RenderList& list,
               const QTransform& pointsToDevice, const std::optional<QRect>& deviceClip = {});
    // Draw every picture scaled at each paint, as before the cache (for comparisons).
    void setScaledCacheEnabled(bool enabled);
    std::size_t scaledCacheBytes() const { return mScaledBytes; }
    std::size_t scaledCacheEntries() const { return mScaled.size(); }
    const std::vector<NativeViewPlace>& nativeViews() const { return mNativeViews; }

private:
    void drawQuad(QPainter& painter, const platform::RenderCommand& command);
    void drawImage(QPainter& painter, const platform::RenderCommand& command);
    void drawGlyphs(QPainter& painter, const platform::RenderList& list,
                    const platform::RenderCommand& command);
    void drawUnderlines(QPainter& painter, const platform::RenderList& list,
                        const platform::RenderCommand& command);
    const QImage& tinted(platform::TextureHandle handle, const QImage& image, std::uint32_t tint);
    const QPen& pen(std::uint32_t color);
    void pushClip(QPainter& painter, const QTransform& transform, const QRectF& rect,
                  const QRect& outer);
    // The picture's source rectangle at `size` device pixels, made once and kept.
    const QImage& scaled(const platform::RenderCommand& command, const QImage& pixels,
                         const QRect& source, const QSize& size);
    void clearScaled();

    using ScaledKey =
        std::tuple<platform::TextureHandle, std::uint32_t, int, int, int, int, int, int, bool>;
    struct ScaledEntry {
        QImage image;
        std::list<ScaledKey>::iterator age;
    };

    DesktopFontMetrics& mFonts;
    DesktopImageDecoder& mImages;
    QList<quint32> mGlyphIndexes;
    QList<QPointF> mGlyphPositions;
    QGlyphRun mRun;
    std::vector<std::pair<std::uint32_t, QPen>> mPens;
    struct ClipLevel {
        QRect area;    // what may still be drawn, in device pixels (rounded outwards)
        bool applied;  // false: the clip held everything and was left out
    };
    std::vector<ClipLevel> mClips;
    std::map<std::pair<platform::TextureHandle, std::uint32_t>, QImage> mTinted;
    std::vector<NativeViewPlace> mNativeViews;
    std::map<ScaledKey, ScaledEntry> mScaled;
    std::list<ScaledKey> mScaledAge;  // most recently drawn first
    std::size_t mScaledBytes = 0;
    bool mScaledEnabled = true;
    double mLastScale = 0;
};

}  // namespace desktop
