#pragma once

#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QTransform>
#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "DesktopFontMetrics.h"
#include "DesktopImageDecoder.h"
#include "platform/RenderList.h"

namespace desktop {

// Draws a RenderList with QPainter: quads, images (source rectangle, tint, smoothing), glyph
// runs exactly at the positions the layout gave them, with the fonts the metrics measured, and
// nested clips. Native views are not drawn; their places are kept for the shell.
//
// Each clip a painter applies costs it heap blocks (a saved state, its clip data), and so does
// each change of its antialiasing while it clips, and a fill at an opacity below 1 goes to
// Qt's thread pool in many pieces. So rectangular clips are kept here and applied to the geometry
// of fills and picture copies, fills carry their alpha in the colour, and the painter clips only
// what cannot be cut exactly here: text, scaled pictures and turned quads that cross the edge
// of their clip. The pixels are those of the painter doing it all (see setPlainPainting).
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
    // Every clip through the painter and every alpha through its opacity, as QPainter alone
    // draws the list (for comparisons: the pixels are the same).
    void setPlainPainting(bool plain) { mPlain = plain; }
    std::size_t scaledCacheBytes() const { return mScaledBytes; }
    std::size_t scaledCacheEntries() const { return mScaled.size(); }
    const std::vector<NativeViewPlace>& nativeViews() const { return mNativeViews; }

private:
    // What paint() changes of the painter, put back when it is done.
    struct PainterState {
        QTransform transform;
        qreal opacity = 1;
        QPainter::RenderHints hints;
        QPen pen;
    };

    void drawQuad(QPainter& painter, const platform::RenderCommand& command);
    void drawImage(QPainter& painter, const platform::RenderCommand& command);
    void drawGlyphs(QPainter& painter, const platform::RenderList& list,
                    const platform::RenderCommand& command);
    void drawRuns(QPainter& painter, const platform::RenderList& list,
                  const platform::RenderCommand& command);
    void drawUnderlines(QPainter& painter, const platform::RenderList& list,
                        const platform::RenderCommand& command, const QColor& color);
    // Draws through the painter, clipped by it only if `pixels` (where the drawing may put
    // pixels) cross the edge of the clip kept here.
    template <typename Draw>
    void drawWithin(QPainter& painter, const QRect& pixels, Draw&& draw);
    // Where a text command may put pixels, in device pixels.
    QRect inkBounds(QPainter& painter, const platform::RenderList& list,
                    const platform::RenderCommand& command);
    const QRectF& glyphInk(const QRawFont& font, quint32 index);
    const QImage& tinted(platform::TextureHandle handle, const QImage& image, std::uint32_t tint);
    const QPen& pen(std::uint32_t color);
    QColor fillColor(const platform::RenderCommand& command) const;
    void fillRows(QPainter& painter, const QRect& pixels, const QColor& color);
    void pushClip(QPainter& painter, const QTransform& transform, const QRectF& rect);
    void popClip(QPainter& painter);
    const QRect& area() const { return mClips.empty() ? mBase : mClips.back().area; }
    const QRect& enforced() const { return mClips.empty() ? mBase : mClips.back().enforced; }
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
        QRect area;      // the device pixels the clips so far let through
        QRect enforced;  // what the painter itself clips to (a superset of `area`)
        bool saved;      // applied through the painter, with a saved state to restore
    };
    std::vector<ClipLevel> mClips;
    QRect mBase;           // the device pixels the paint may touch
    int mTurnedClips = 0;  // clips the painter applies as outlines (turned ones)
    struct GlyphKey {
        const QRawFont* font;
        quint32 index;
        bool operator==(const GlyphKey&) const = default;
    };
    struct GlyphKeyHash {
        std::size_t operator()(const GlyphKey& k) const {
            return std::hash<const void*>()(k.font) ^ (std::size_t(k.index) * 0x9E3779B97F4A7C15u);
        }
    };
    std::unordered_map<GlyphKey, QRectF, GlyphKeyHash> mInk;  // outline bounds, font pixels
    bool mPlain = false;
    std::map<std::pair<platform::TextureHandle, std::uint32_t>, QImage> mTinted;
    std::vector<NativeViewPlace> mNativeViews;
    std::map<ScaledKey, ScaledEntry> mScaled;
    std::list<ScaledKey> mScaledAge;  // most recently drawn first
    std::size_t mScaledBytes = 0;
    bool mScaledEnabled = true;
    double mLastScale = 0;
};

}  // namespace desktop
