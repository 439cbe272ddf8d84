/*
 * Plain value types for points, axis-aligned boxes and affine transforms, with the arithmetic the
 * display tree needs. then() chains a child's matrix with its parent's on the way up, inverted()
 * brings a point back down, and transformRect() carries bounds across. The conversion methods hand
 * the same numbers to the platform's render types.
 */
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/RenderList.h"

namespace kit {

// Value types of the display tree's geometry, in points.
struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
};

struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool contains(double px, double py) const {
        // Left and top edges are inside, right and bottom are not, so of two boxes meeting at x 10
        // only the right one contains 10.
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    Rectangle intersection(const Rectangle& other) const {
        const double l = std::max(left(), other.left());
        const double t = std::max(top(), other.top());
        const double r = std::min(right(), other.right());
        const double b = std::min(bottom(), other.bottom());
        // Boxes that merely touch don't overlap. The result is then the zero rectangle at (0, 0),
        // which tells nothing about where they met.
        if (r <= l || b <= t) {
            return {};
        }
        return {l, t, r - l, b - t};
    }
    Rectangle united(const Rectangle& other) const {
        // An empty rectangle still counts with its position: uniting with the default one
        // stretches the box to (0, 0).
        const double l = std::min(left(), other.left());
        const double t = std::min(top(), other.top());
        const double r = std::max(right(), other.right());
        const double b = std::max(bottom(), other.bottom());
        return {l, t, r - l, b - t};
    }
    platform::Rect toRect() const { return {x, y, width, height}; }

    bool operator==(const Rectangle&) const = default;
};

// An affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    // The defaults are the identity.
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point transform(double x, double y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    Point transform(const Point& p) const { return transform(p.x, p.y); }

    // this followed by `next` (apply this first, then next).
    Matrix then(const Matrix& next) const {
        // Order matters: doubling and then moving by 10 takes x 3 to 16, while moving first gives
        // 26.
        return {a * next.a + b * next.c,
                a * next.b + b * next.d,
                c * next.a + d * next.c,
                c * next.b + d * next.d,
                tx * next.a + ty * next.c + next.tx,
                tx * next.b + ty * next.d + next.ty};
    }
    Matrix inverted() const {
        const double det = a * d - b * c;
        // A matrix that flattens the plane, such as a scale of 0, has no inverse. The zero matrix
        // avoids the division and sends every point to (0, 0).
        if (det == 0) {
            return {0, 0, 0, 0, 0, 0};
        }
        // Undoes the offset as well: for a scale of 2 and an offset of 10 in x, the inverse has
        // 0.5 and -5, so 16 returns to 3.
        return {
            d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }
    // The bounding box of `rect` after the transform.
    Rectangle transformRect(const Rectangle& rect) const {
        // All four corners are needed, because rotation or a flip can make any of them the
        // outermost. A quarter turn with b 1 and c -1 takes a 4 by 2 box at the origin to x -2, y
        // 0, width 2, height 4.
        const Point p1 = transform(rect.x, rect.y);
        const Point p2 = transform(rect.right(), rect.y);
        const Point p3 = transform(rect.x, rect.bottom());
        const Point p4 = transform(rect.right(), rect.bottom());
        const double l = std::min({p1.x, p2.x, p3.x, p4.x});
        const double t = std::min({p1.y, p2.y, p3.y, p4.y});
        const double r = std::max({p1.x, p2.x, p3.x, p4.x});
        const double bt = std::max({p1.y, p2.y, p3.y, p4.y});
        return {l, t, r - l, bt - t};
    }
    platform::Matrix toPlatform() const { return {a, b, c, d, tx, ty}; }

    bool operator==(const Matrix&) const = default;
};

}  // namespace kit
