#pragma once

#include <cstdint>
#include <vector>

#include "FontMetrics.h"
#include "ImageDecoder.h"

namespace platform {

struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

struct Rect {
    double x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

// The upright box around a rectangle once the matrix has moved it.
Rect mapRect(const Matrix& m, const Rect& r);

struct Glyph {
    char32_t codepoint = 0;
    float x = 0;  // pen position of the glyph origin, in the command's local space
    float y = 0;  // baseline
};

// One drawing step, in stage coordinates (points) through `transform`.
struct RenderCommand {
    enum class Kind : std::uint8_t { Quad, Image, Glyphs, PushClip, PopClip, NativeView };
    Kind kind = Kind::Quad;
    Matrix transform;
    float alpha = 1;
    std::uint32_t color = 0xFFFFFF;  // quad fill, image tint, glyph colour (0xRRGGBB)
    Rect rect;                       // local rectangle (Quad, Image, PushClip, NativeView)
    TextureHandle texture = 0;       // Image
    Rect source;                     // Image: the sub-rectangle of the texture, in pixels
    bool smoothing = true;           // Image
    FontSpec font;                   // Glyphs
    bool underline = false;          // Glyphs
    std::uint32_t glyphBegin = 0;    // Glyphs: range in RenderList::glyphs
    std::uint32_t glyphCount = 0;
    std::uint64_t nativeViewId = 0;  // NativeView: where a native view (web view) must sit
};

// What one frame draws. Reused from frame to frame so steady frames allocate nothing.
struct RenderList {
    std::vector<RenderCommand> commands;
    std::vector<Glyph> glyphs;
    std::uint32_t clearColor = 0xFFFFFF;

    // Where one step can put pixels, in stage points, before any clip: its rectangle through its
    // transform, or around a text's pen positions every pixel its glyphs may reach, generously,
    // with a point more on every side for antialiased edges and smoothed pictures.
    Rect reach(const RenderCommand& command) const;

    void clear() {
        commands.clear();
        glyphs.clear();
    }
};

}  // namespace platform
