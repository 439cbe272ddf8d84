#include "PainterRenderer.h"

#include <QGlyphRun>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>

#include "RenderDiff.h"

namespace desktop {

namespace {
constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::size_t TINT_CACHE_LIMIT = 64;
constexpr std::size_t PEN_CACHE_LIMIT = 64;
constexpr std::size_t CLIP_DEPTH = 32;  // nested clips of a deep screen, room to spare
constexpr std::size_t INK_CACHE_LIMIT = 8192;
// Around a glyph's outline: antialiasing, hinting and subpixel placement at device size.
constexpr int INK_MARGIN = 2;
// Antialiased edges and smoothed pictures spill into the next pixel.
constexpr int EDGE = 1;
constexpr int FULL_OPACITY = 256;
constexpr int POOLED_ROWS = 96;
constexpr int FILL_BAND = 64;

QColor rgb(std::uint32_t color) {
    return QColor((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
}

// The colour the raster engine blends when `color` is drawn at an opacity: it keeps the
// opacity in 1/256 steps, truncated, and scales the colour's 16-bit alpha by it.
QColor rgb(std::uint32_t color, int opacity256) {
    if (opacity256 >= FULL_OPACITY) {
        return rgb(color);
    }
    constexpr unsigned WIDEN = 257;  // 8 to 16 bits per channel
    return QColor::fromRgba64(
        static_cast<quint16>(((color >> 16) & 0xFF) * WIDEN),
        static_cast<quint16>(((color >> 8) & 0xFF) * WIDEN),
        static_cast<quint16>((color & 0xFF) * WIDEN),
        static_cast<quint16>((0xFFFFu * static_cast<unsigned>(opacity256)) >> 8));
}

int opacity256(float alpha) {
    return static_cast<int>(std::clamp(static_cast<qreal>(alpha), qreal(0), qreal(1)) * 256);
}

QTransform toQt(const platform::Matrix& m) {
    return QTransform(m.a, m.b, m.c, m.d, m.tx, m.ty);
}

QRectF toQt(const platform::Rect& r) {
    return QRectF(r.x, r.y, r.width, r.height);
}

bool axisAligned(const QTransform& t) {
    return t.m12() == 0 && t.m21() == 0;
}

// The device pixels the raster engine fills (aliased) or clips to for `rect` under an
// axis-aligned transform: each edge rounded to the nearest pixel edge.
QRect enginePixels(const QTransform& transform, const QRectF& rect) {
    const QRectF d = transform.mapRect(rect);
    int left = qRound(d.left());
    int top = qRound(d.top());
    int right = qRound(d.right());
    int bottom = qRound(d.bottom());
    if (right < left) {
        std::swap(left, right);
    }
    if (bottom < top) {
        std::swap(top, bottom);
    }
    return QRect(left, top, right - left, bottom - top);
}

QRect around(const QRectF& device, int margin) {
    return device.toAlignedRect().adjusted(-margin, -margin, margin, margin);
}

// Whether the painter's own clip already keeps drawing inside `rect` (device pixels).
bool clipsWithin(const QPainter& painter, const QRect& rect) {
    if (!painter.hasClipping()) {
        return false;
    }
    constexpr qreal SLACK = 1e-6;
    const QRectF clip = painter.transform().mapRect(painter.clipBoundingRect());
    return QRectF(rect).adjusted(-SLACK, -SLACK, SLACK, SLACK).contains(clip);
}
}  // namespace

PainterRenderer::PainterRenderer(DesktopFontMetrics& fonts, DesktopImageDecoder& images)
    : mFonts(fonts), mImages(images) {
    mPens.reserve(PEN_CACHE_LIMIT);
    mClips.reserve(CLIP_DEPTH);
    mInk.reserve(INK_CACHE_LIMIT);
}

void PainterRenderer::paint(QPainter& painter, const platform::RenderList& list,
                            const QTransform& pointsToDevice,
                            const std::optional<QRect>& deviceClip) {
    mNativeViews.clear();
    // Cached pictures are only good for the scale they were made at (rotation, window size).
    if (pointsToDevice.m11() != mLastScale) {
        clearScaled();
        mLastScale = pointsToDevice.m11();
    }
    const QRect whole = painter.device()
                            ? QRect(0, 0, painter.device()->width(), painter.device()->height())
                            : QRect(0, 0, INT_MAX / 2, INT_MAX / 2);
    mBase = deviceClip ? deviceClip->intersected(whole) : whole;
    mClips.clear();
    mTurnedClips = 0;
    // A caller that clips the painter to the area asked for spares it a saved state here.
    const bool saved = mPlain || (deviceClip && !clipsWithin(painter, *deviceClip));
    PainterState before;
    if (saved) {
        painter.save();
        if (deviceClip) {
            painter.setClipRect(*deviceClip, Qt::IntersectClip);
        }
    } else {
        before = {painter.transform(), painter.opacity(), painter.renderHints(), painter.pen()};
    }
    const QRectF cull = deviceClip ? QRectF(*deviceClip) : QRectF();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const auto& command : list.commands) {
        const QTransform transform = toQt(command.transform) * pointsToDevice;
        using Kind = platform::RenderCommand::Kind;
        switch (command.kind) {
            case Kind::PushClip:
                pushClip(painter, transform, toQt(command.rect));
                continue;
            case Kind::PopClip:
                popClip(painter);
                continue;
            case Kind::NativeView:
                mNativeViews.push_back(
                    {command.nativeViewId, transform.mapRect(toQt(command.rect))});
                continue;
            default:
                break;
        }
        if (command.alpha <= 0) {
            continue;
        }
        if (deviceClip) {
            const auto b = RenderDiff::bounds(list, command);
            if (!pointsToDevice.mapRect(QRectF(b.x, b.y, b.width, b.height)).intersects(cull)) {
                continue;
            }
        }
        painter.setTransform(transform);
        // Fills carry their alpha in the colour: at an opacity below 1 the engine blends them
        // run by run and hands many more pieces to its thread pool (each costs it heap
        // blocks). Text needs the opacity: its glyphs are blended with gamma correction only
        // when drawn opaque, so an alpha in the colour would change its pixels.
        painter.setOpacity(mPlain || command.kind != Kind::Quad ? command.alpha : 1.0);
        if (command.kind == Kind::Quad) {
            drawQuad(painter, command);
        } else if (command.kind == Kind::Image) {
            drawImage(painter, command);
        } else if (command.kind == Kind::Glyphs) {
            drawGlyphs(painter, list, command);
        }
    }
    while (!mClips.empty()) {
        popClip(painter);
    }
    if (saved) {
        painter.restore();
        return;
    }
    painter.setTransform(before.transform);
    painter.setOpacity(before.opacity);
    painter.setPen(before.pen);
    for (const auto hint :
         {QPainter::Antialiasing, QPainter::TextAntialiasing, QPainter::SmoothPixmapTransform}) {
        painter.setRenderHint(hint, before.hints.testFlag(hint));
    }
}

// A clip under an axis-aligned transform is kept here as the pixels it lets through; the
// painter applies it only to what cannot be cut here (drawWithin). Others, and all of them
// when painting plainly, go through the painter.
void PainterRenderer::pushClip(QPainter& painter, const QTransform& transform, const QRectF& rect) {
    const QRect outer = area();
    const bool aligned = axisAligned(transform);
    const QRect area = outer.intersected(aligned ? enginePixels(transform, rect)
                                                 : transform.mapRect(rect).toAlignedRect());
    if (aligned && !mPlain) {
        mClips.push_back({area, enforced(), false});
        return;
    }
    painter.save();
    if (outer != enforced()) {
        // The clips kept here so far, which the painter has not been told of.
        painter.resetTransform();
        painter.setClipRect(outer, Qt::IntersectClip);
    }
    painter.setTransform(transform);
    painter.setClipRect(rect, Qt::IntersectClip);
    mClips.push_back({area, area, true});
    mTurnedClips += mPlain ? 0 : 1;
}

void PainterRenderer::popClip(QPainter& painter) {
    if (mClips.empty()) {
        return;
    }
    if (mClips.back().saved) {
        painter.restore();
        mTurnedClips -= mPlain ? 0 : 1;
    }
    mClips.pop_back();
}

template <typename Draw>
void PainterRenderer::drawWithin(QPainter& painter, const QRect& pixels, Draw&& draw) {
    const QRect& kept = area();
    if (mPlain || kept.contains(pixels.intersected(enforced()))) {
        draw();
        return;
    }
    if (!kept.intersects(pixels)) {
        return;
    }
    const QTransform transform = painter.transform();
    painter.save();
    painter.resetTransform();
    painter.setClipRect(kept, Qt::IntersectClip);
    painter.setTransform(transform);
    draw();
    painter.restore();
}

// The raster engine blends a translucent fill of POOLED_ROWS rows or more in pieces on its
// thread pool, at heap blocks for each piece; in bands of fewer rows it blends the same pixels
// itself.
void PainterRenderer::fillRows(QPainter& painter, const QRect& pixels, const QColor& color) {
    painter.resetTransform();
    if (color.alpha() == 0xFF) {
        painter.fillRect(pixels, color);
        return;
    }
    for (int top = pixels.top(); top <= pixels.bottom(); top += FILL_BAND) {
        painter.fillRect(QRect(pixels.left(), top, pixels.width(),
                               std::min(FILL_BAND, pixels.bottom() + 1 - top)),
                         color);
    }
}

QColor PainterRenderer::fillColor(const platform::RenderCommand& command) const {
    return mPlain ? rgb(command.color) : rgb(command.color, opacity256(command.alpha));
}

void PainterRenderer::drawQuad(QPainter& painter, const platform::RenderCommand& command) {
    // Rotated or skewed quads need their edges smoothed; axis-aligned ones stay crisp.
    const auto& m = command.transform;
    const bool smooth = m.b != 0 || m.c != 0;
    const QRectF rect = toQt(command.rect);
    const QColor color = fillColor(command);
    if (mPlain) {
        painter.setRenderHint(QPainter::Antialiasing, smooth);
        painter.fillRect(rect, color);
        return;
    }
    const QTransform& transform = painter.transform();
    if (!smooth && axisAligned(transform)) {
        const QRect pixels = enginePixels(transform, rect);
        const QRect visible = pixels.intersected(area());
        if (visible == pixels && (color.alpha() == 0xFF || visible.height() < POOLED_ROWS)) {
            painter.fillRect(rect, color);
        } else if (!visible.isEmpty()) {
            fillRows(painter, visible, color);
        }
        return;
    }
    drawWithin(painter, around(transform.mapRect(rect), EDGE), [&] {
        painter.setRenderHint(QPainter::Antialiasing, smooth);
        painter.fillRect(rect, color);
        painter.setRenderHint(QPainter::Antialiasing, false);
    });
}

void PainterRenderer::drawImage(QPainter& painter, const platform::RenderCommand& command) {
    const QImage* image = mImages.image(command.texture);
    if (!image || image->isNull()) {
        return;
    }
    const QImage& pixels =
        command.color == WHITE ? *image : tinted(command.texture, *image, command.color);
    QRectF source = toQt(command.source);
    if (source.width() <= 0 || source.height() <= 0) {
        source = QRectF(pixels.rect());
    }
    if (mPlain) {
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    const QTransform& transform = painter.transform();
    const bool upright = axisAligned(transform) && transform.m11() > 0 && transform.m22() > 0;
    const QRectF device = transform.mapRect(toQt(command.rect));
    // A picture drawn larger than the screen (zoomed in) is drawn transformed and clipped:
    // scaling all of it would cost what the screen does many times over, and a zoom asks for
    // a new size every frame.
    const bool fitsScreen = painter.device() && device.width() <= painter.device()->width() &&
                            device.height() <= painter.device()->height();
    if (mScaledEnabled && upright && fitsScreen && source == source.toAlignedRect()) {
        // Scaling a picture is most of a frame's cost: do it once for the size it is drawn at
        // and then copy pixels, snapped to whole device pixels.
        const QRect snapped(QPoint(static_cast<int>(std::lround(device.left())),
                                   static_cast<int>(std::lround(device.top()))),
                            QPoint(static_cast<int>(std::lround(device.right())) - 1,
                                   static_cast<int>(std::lround(device.bottom())) - 1));
        // A copy of whole pixels is cut to the clip exactly by copying less of them.
        const QRect visible = mPlain ? snapped : snapped.intersected(area());
        if (snapped.isEmpty() || visible.isEmpty()) {
            return;
        }
        const QRect whole = source.toAlignedRect();
        const QPoint skipped = visible.topLeft() - snapped.topLeft();
        // Every command sets its own transform, so none is saved (a save allocates).
        painter.resetTransform();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        if (snapped.size() == whole.size()) {
            painter.drawImage(visible.topLeft(), pixels,
                              QRect(whole.topLeft() + skipped, visible.size()));
        } else {
            painter.drawImage(visible.topLeft(), scaled(command, pixels, whole, snapped.size()),
                              QRect(skipped, visible.size()));
        }
        return;
    }
    // Smoothed, an upright picture covers the pixels the engine would fill for its rectangle
    // and no more; unsmoothed scaling may reach one pixel further.
    const QRect reach = command.smoothing && upright ? enginePixels(transform, toQt(command.rect))
                                                     : around(device, EDGE);
    drawWithin(painter, reach, [&] {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, command.smoothing);
        painter.drawImage(toQt(command.rect), pixels, source);
    });
}

void PainterRenderer::setScaledCacheEnabled(bool enabled) {
    mScaledEnabled = enabled;
    // Cleared in both directions, so the reported bytes and entries start from zero after a
    // switch.
    clearScaled();
}

void PainterRenderer::clearScaled() {
    mScaled.clear();
    mScaledAge.clear();
    mScaledBytes = 0;
}

// Looks the picture up by everything that shapes its pixels and makes it on a miss. The reference
// points into the cache and holds only until that entry is evicted or the cache cleared, so draw
// with it before asking for another.
const QImage& PainterRenderer::scaled(const platform::RenderCommand& command, const QImage& pixels,
                                      const QRect& source, const QSize& size) {
    const ScaledKey key{command.texture, command.color,  source.x(),
                        source.y(),      source.width(), source.height(),
                        size.width(),    size.height(),  command.smoothing};
    if (auto it = mScaled.find(key); it != mScaled.end()) {
        // Splicing moves the node to the front without invalidating the iterator the entry holds.
        mScaledAge.splice(mScaledAge.begin(), mScaledAge, it->second.age);
        return it->second.image;
    }
    const auto mode = command.smoothing ? Qt::SmoothTransformation : Qt::FastTransformation;
    // The source is cut out first, so smoothing cannot blend in pixels from beside it.
    QImage image = pixels.copy(source).scaled(size, Qt::IgnoreAspectRatio, mode);
    const auto bytes = static_cast<std::size_t>(image.sizeInBytes());
    // Makes room from the least recently drawn end. At 2000 by 1000 pixels and four bytes each,
    // twelve pictures fit and a thirteenth pushes one out. A single picture above the limit
    // empties the cache and is still kept, so the total can exceed the limit then.
    while (!mScaledAge.empty() && mScaledBytes + bytes > SCALED_CACHE_BYTES) {
        auto oldest = mScaled.find(mScaledAge.back());
        mScaledBytes -= static_cast<std::size_t>(oldest->second.image.sizeInBytes());
        mScaled.erase(oldest);
        mScaledAge.pop_back();
    }
    // The key goes on the age list first, because the new entry stores the iterator to it.
    mScaledAge.push_front(key);
    mScaledBytes += bytes;
    return mScaled.emplace(key, ScaledEntry{std::move(image), mScaledAge.begin()})
        .first->second.image;
}

// One pen per colour, made once: a pen made for each text would allocate at every paint.
const QPen& PainterRenderer::pen(std::uint32_t color) {
    for (const auto& [rgbColor, made] : mPens) {
        if (rgbColor == color) {
            return made;
        }
    }
    if (mPens.size() >= PEN_CACHE_LIMIT) {
        mPens.clear();
    }
    return mPens.emplace_back(color, QPen(rgb(color))).second;
}

const QImage& PainterRenderer::tinted(platform::TextureHandle handle, const QImage& image,
                                      std::uint32_t tint) {
    const auto key = std::make_pair(handle, tint);
    auto it = mTinted.find(key);
    if (it != mTinted.end()) {
        return it->second;
    }
    // At the limit all tints are dropped at once and made again as they are drawn; references
    // handed out earlier end here.
    if (mTinted.size() >= TINT_CACHE_LIMIT) {
        mTinted.clear();
    }
    QImage result = image.copy();
    QPainter painter(&result);
    // Multiplying scales each channel by the tint: 0x80 under a tint of 0x80 comes out near 0x40.
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    painter.fillRect(result.rect(), rgb(tint));
    // The opaque fill has also made transparent pixels opaque, so the original picture is used as
    // a mask to bring its alpha back.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, image);
    painter.end();
    return mTinted.emplace(key, std::move(result)).first->second;
}

void PainterRenderer::drawGlyphs(QPainter& painter, const platform::RenderList& list,
                                 const platform::RenderCommand& command) {
    const auto begin = static_cast<std::size_t>(command.glyphBegin);
    const auto end = std::min(list.glyphs.size(), begin + command.glyphCount);
    if (begin >= end) {
        return;
    }
    if (mPlain) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(pen(command.color));
        drawRuns(painter, list, command);
        if (command.underline) {
            drawUnderlines(painter, list, command, rgb(command.color));
        }
        return;
    }
    // The antialiasing hint is left off where it can be: glyphs are drawn the same either way
    // (the engine smooths outline glyphs itself), and each change of it makes a clipping
    // painter redo its clip. Underlines need it, and so does a turned clip, whose edge the
    // painter redraws with the hint of what is drawn in it.
    painter.setPen(pen(command.color));
    drawWithin(painter, inkBounds(painter, list, command), [&] {
        const bool smooth = command.underline || mTurnedClips > 0;
        painter.setRenderHint(QPainter::Antialiasing, smooth);
        drawRuns(painter, list, command);
        if (command.underline) {
            drawUnderlines(painter, list, command, rgb(command.color));
        }
        painter.setRenderHint(QPainter::Antialiasing, false);
    });
}

void PainterRenderer::drawRuns(QPainter& painter, const platform::RenderList& list,
                               const platform::RenderCommand& command) {
    const auto begin = static_cast<std::size_t>(command.glyphBegin);
    const auto end = std::min(list.glyphs.size(), begin + command.glyphCount);
    // Glyphs from a fallback face go in a run of their own.
    std::size_t first = begin;
    while (first < end) {
        const int face = mFonts.glyph(command.font, list.glyphs[first].codepoint).face;
        mGlyphIndexes.clear();
        mGlyphPositions.clear();
        std::size_t i = first;
        for (; i < end; ++i) {
            const auto& glyph = list.glyphs[i];
            const auto ref = mFonts.glyph(command.font, glyph.codepoint);
            if (ref.face != face) {
                break;
            }
            mGlyphIndexes.push_back(ref.index);
            mGlyphPositions.push_back(QPointF(glyph.x, glyph.y));
        }
        first = i;
        const QRawFont& font = mFonts.rawFont(command.font, face);
        if (!font.isValid()) {
            continue;
        }
        mRun.setRawFont(font);
        mRun.setGlyphIndexes(mGlyphIndexes);
        mRun.setPositions(mGlyphPositions);
        painter.drawGlyphRun(QPointF(0, 0), mRun);
        // The run lets go of the lists, so refilling them next time needs no new buffers.
        mRun.setGlyphIndexes(QList<quint32>());
        mRun.setPositions(QList<QPointF>());
    }
}

// The outlines of the command's glyphs where they are drawn, and its underlines, with room for
// what smoothing and hinting add at device size.
QRect PainterRenderer::inkBounds(QPainter& painter, const platform::RenderList& list,
                                 const platform::RenderCommand& command) {
    const auto begin = static_cast<std::size_t>(command.glyphBegin);
    const auto end = std::min(list.glyphs.size(), begin + command.glyphCount);
    QRectF ink;
    for (std::size_t i = begin; i < end; ++i) {
        const auto& glyph = list.glyphs[i];
        const auto ref = mFonts.glyph(command.font, glyph.codepoint);
        const QRawFont& font = mFonts.rawFont(command.font, ref.face);
        const QRectF outline = font.isValid() ? glyphInk(font, ref.index) : QRectF();
        if (!outline.isEmpty()) {
            ink |= outline.translated(glyph.x, glyph.y);
        }
    }
    if (command.underline && end > begin) {
        const double offset = mFonts.underlinePosition(command.font);
        const double thickness = std::max(0.5, mFonts.lineThickness(command.font));
        for (std::size_t i = begin; i < end; ++i) {
            const auto& glyph = list.glyphs[i];
            const double right = glyph.x + mFonts.advance(command.font, glyph.codepoint);
            ink |= QRectF(glyph.x, glyph.y + offset - thickness, right - glyph.x, 2 * thickness);
        }
    }
    return around(painter.transform().mapRect(ink), INK_MARGIN);
}

const QRectF& PainterRenderer::glyphInk(const QRawFont& font, quint32 index) {
    const GlyphKey key{&font, index};
    if (auto it = mInk.find(key); it != mInk.end()) {
        return it->second;
    }
    if (mInk.size() >= INK_CACHE_LIMIT) {
        mInk.clear();
    }
    return mInk.emplace(key, font.boundingRect(index)).first->second;
}

void PainterRenderer::drawUnderlines(QPainter& painter, const platform::RenderList& list,
                                     const platform::RenderCommand& command, const QColor& color) {
    const double offset = mFonts.underlinePosition(command.font);
    const double thickness = std::max(0.5, mFonts.lineThickness(command.font));
    const auto begin = static_cast<std::size_t>(command.glyphBegin);
    const auto end = std::min(list.glyphs.size(), begin + command.glyphCount);
    // A run may cross lines: one stroke per stretch of glyphs on the same baseline.
    std::size_t first = begin;
    while (first < end) {
        std::size_t last = first;
        while (last + 1 < end && list.glyphs[last + 1].y == list.glyphs[first].y) {
            ++last;
        }
        const auto& a = list.glyphs[first];
        const auto& b = list.glyphs[last];
        const double right = b.x + mFonts.advance(command.font, b.codepoint);
        painter.fillRect(QRectF(a.x, a.y + offset - thickness / 2, right - a.x, thickness), color);
        first = last + 1;
    }
}

}  // namespace desktop
