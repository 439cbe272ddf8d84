#include "PainterRenderer.h"

#include <QGlyphRun>
#include <QPainter>
#include <climits>
#include <cmath>

#include "RenderDiff.h"

namespace desktop {

namespace {
constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::size_t TINT_CACHE_LIMIT = 64;
constexpr std::size_t PEN_CACHE_LIMIT = 64;
constexpr std::size_t CLIP_DEPTH = 32;  // nested clips of a deep screen, room to spare

QColor rgb(std::uint32_t color) {
    return QColor((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
}

QTransform toQt(const platform::Matrix& m) {
    return QTransform(m.a, m.b, m.c, m.d, m.tx, m.ty);
}

QRectF toQt(const platform::Rect& r) {
    return QRectF(r.x, r.y, r.width, r.height);
}
}  // namespace

PainterRenderer::PainterRenderer(DesktopFontMetrics& fonts, DesktopImageDecoder& images)
    : mFonts(fonts), mImages(images) {
    mPens.reserve(PEN_CACHE_LIMIT);
    mClips.reserve(CLIP_DEPTH);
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
    painter.save();
    if (deviceClip) {
        painter.setClipRect(*deviceClip, Qt::IntersectClip);
    }
    const QRectF cull = deviceClip ? QRectF(*deviceClip) : QRectF();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    mClips.clear();
    const QRect whole = painter.device()
                            ? QRect(0, 0, painter.device()->width(), painter.device()->height())
                            : QRect(0, 0, INT_MAX / 2, INT_MAX / 2);
    const QRect base = deviceClip ? deviceClip->intersected(whole) : whole;
    for (const auto& command : list.commands) {
        const QTransform transform = toQt(command.transform) * pointsToDevice;
        using Kind = platform::RenderCommand::Kind;
        switch (command.kind) {
            case Kind::PushClip:
                pushClip(painter, transform, toQt(command.rect),
                         mClips.empty() ? base : mClips.back().area);
                continue;
            case Kind::PopClip:
                if (!mClips.empty()) {
                    if (mClips.back().applied) {
                        painter.restore();
                    }
                    mClips.pop_back();
                }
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
        painter.setOpacity(command.alpha);
        if (command.kind == Kind::Quad) {
            drawQuad(painter, command);
        } else if (command.kind == Kind::Image) {
            drawImage(painter, command);
        } else if (command.kind == Kind::Glyphs) {
            drawGlyphs(painter, list, command);
        }
    }
    for (; !mClips.empty(); mClips.pop_back()) {
        if (mClips.back().applied) {
            painter.restore();
        }
    }
    painter.restore();
}

// A clip around everything that may still be drawn changes no pixel: it is left out, and with
// it the painter state it would save (each save allocates). `outer` holds every pixel the
// clips so far let through.
void PainterRenderer::pushClip(QPainter& painter, const QTransform& transform, const QRectF& rect,
                               const QRect& outer) {
    QRect area = outer;
    if (transform.m12() == 0 && transform.m21() == 0) {
        const QRectF device = transform.mapRect(rect);
        // The pixels the clip surely keeps, whichever way its edges are rounded.
        const QRect inside(QPoint(static_cast<int>(std::ceil(device.left())),
                                  static_cast<int>(std::ceil(device.top()))),
                           QPoint(static_cast<int>(std::floor(device.right())) - 1,
                                  static_cast<int>(std::floor(device.bottom())) - 1));
        if (!outer.isEmpty() && inside.contains(outer)) {
            mClips.push_back({outer, false});
            return;
        }
        area = outer.intersected(device.toAlignedRect());
    }
    painter.save();
    painter.setTransform(transform);
    painter.setClipRect(rect, Qt::IntersectClip);
    mClips.push_back({area, true});
}

void PainterRenderer::drawQuad(QPainter& painter, const platform::RenderCommand& command) {
    // Rotated or skewed quads need their edges smoothed; axis-aligned ones stay crisp.
    const auto& m = command.transform;
    painter.setRenderHint(QPainter::Antialiasing, m.b != 0 || m.c != 0);
    painter.fillRect(toQt(command.rect), rgb(command.color));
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
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QTransform& transform = painter.transform();
    const bool axisAligned =
        transform.m12() == 0 && transform.m21() == 0 && transform.m11() > 0 && transform.m22() > 0;
    const QRectF device = transform.mapRect(toQt(command.rect));
    // A picture drawn larger than the screen (zoomed in) is drawn transformed and clipped:
    // scaling all of it would cost what the screen does many times over, and a zoom asks for
    // a new size every frame.
    const bool fitsScreen = painter.device() && device.width() <= painter.device()->width() &&
                            device.height() <= painter.device()->height();
    if (mScaledEnabled && axisAligned && fitsScreen && source == source.toAlignedRect()) {
        // Scaling a picture is most of a frame's cost: do it once for the size it is drawn at
        // and then copy pixels, snapped to whole device pixels.
        const QRect snapped(QPoint(static_cast<int>(std::lround(device.left())),
                                   static_cast<int>(std::lround(device.top()))),
                            QPoint(static_cast<int>(std::lround(device.right())) - 1,
                                   static_cast<int>(std::lround(device.bottom())) - 1));
        if (snapped.isEmpty()) {
            return;
        }
        const QRect whole = source.toAlignedRect();
        // Every command sets its own transform, so none is saved (a save allocates).
        painter.resetTransform();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        if (snapped.size() == whole.size()) {
            painter.drawImage(snapped.topLeft(), pixels, whole);
        } else {
            painter.drawImage(snapped.topLeft(), scaled(command, pixels, whole, snapped.size()));
        }
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, command.smoothing);
    painter.drawImage(toQt(command.rect), pixels, source);
}

void PainterRenderer::setScaledCacheEnabled(bool enabled) {
    mScaledEnabled = enabled;
    clearScaled();
}

void PainterRenderer::clearScaled() {
    mScaled.clear();
    mScaledAge.clear();
    mScaledBytes = 0;
}

const QImage& PainterRenderer::scaled(const platform::RenderCommand& command, const QImage& pixels,
                                      const QRect& source, const QSize& size) {
    const ScaledKey key{command.texture, command.color,  source.x(),
                        source.y(),      source.width(), source.height(),
                        size.width(),    size.height(),  command.smoothing};
    if (auto it = mScaled.find(key); it != mScaled.end()) {
        mScaledAge.splice(mScaledAge.begin(), mScaledAge, it->second.age);
        return it->second.image;
    }
    const auto mode = command.smoothing ? Qt::SmoothTransformation : Qt::FastTransformation;
    QImage image = pixels.copy(source).scaled(size, Qt::IgnoreAspectRatio, mode);
    const auto bytes = static_cast<std::size_t>(image.sizeInBytes());
    while (!mScaledAge.empty() && mScaledBytes + bytes > SCALED_CACHE_BYTES) {
        auto oldest = mScaled.find(mScaledAge.back());
        mScaledBytes -= static_cast<std::size_t>(oldest->second.image.sizeInBytes());
        mScaled.erase(oldest);
        mScaledAge.pop_back();
    }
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
    if (mTinted.size() >= TINT_CACHE_LIMIT) {
        mTinted.clear();
    }
    QImage result = image.copy();
    QPainter painter(&result);
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    painter.fillRect(result.rect(), rgb(tint));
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
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(pen(command.color));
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
    if (command.underline) {
        drawUnderlines(painter, list, command);
    }
}

void PainterRenderer::drawUnderlines(QPainter& painter, const platform::RenderList& list,
                                     const platform::RenderCommand& command) {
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
        painter.fillRect(QRectF(a.x, a.y + offset - thickness / 2, right - a.x, thickness),
                         rgb(command.color));
        first = last + 1;
    }
}

}  // namespace desktop
