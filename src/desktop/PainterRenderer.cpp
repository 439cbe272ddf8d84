#include "PainterRenderer.h"

#include <QGlyphRun>
#include <QPainter>

namespace desktop {

namespace {
constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::size_t TINT_CACHE_LIMIT = 64;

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
    : mFonts(fonts), mImages(images) {}

void PainterRenderer::paint(QPainter& painter, const platform::RenderList& list,
                            const QTransform& pointsToDevice) {
    mNativeViews.clear();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    int clips = 0;
    for (const auto& command : list.commands) {
        const QTransform transform = toQt(command.transform) * pointsToDevice;
        using Kind = platform::RenderCommand::Kind;
        switch (command.kind) {
            case Kind::PushClip:
                painter.save();
                painter.setTransform(transform);
                painter.setClipRect(toQt(command.rect), Qt::IntersectClip);
                ++clips;
                continue;
            case Kind::PopClip:
                if (clips > 0) {
                    painter.restore();
                    --clips;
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
    while (clips-- > 0) {
        painter.restore();
    }
    painter.restore();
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
    painter.setRenderHint(QPainter::SmoothPixmapTransform, command.smoothing);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawImage(toQt(command.rect), pixels, source);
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
    const QRawFont& font = mFonts.rawFont(command.font);
    if (!font.isValid()) {
        return;
    }
    mGlyphIndexes.clear();
    mGlyphPositions.clear();
    for (std::size_t i = begin; i < end; ++i) {
        const auto& glyph = list.glyphs[i];
        mGlyphIndexes.push_back(mFonts.glyphIndex(command.font, glyph.codepoint));
        mGlyphPositions.push_back(QPointF(glyph.x, glyph.y));
    }
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(mGlyphIndexes);
    run.setPositions(mGlyphPositions);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(rgb(command.color));
    painter.drawGlyphRun(QPointF(0, 0), run);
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
