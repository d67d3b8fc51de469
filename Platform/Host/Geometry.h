#pragma once

// Plain geometry of the view layer: points with the origin at the top left.
namespace host {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    Point origin;
    Size size;
    bool operator==(const Rect&) const = default;
};

// The 2D affine transform [a b 0; c d 0; tx ty 1] of views, applied to row
// vectors: (x, y) becomes (a x + c y + tx, b x + d y + ty).
struct AffineTransform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    bool operator==(const AffineTransform&) const = default;

    static AffineTransform Identity() { return AffineTransform{}; }
    static AffineTransform Rotation(double radians);
    // All six zero: what a missing view answers.
    static AffineTransform Zero() { return AffineTransform{0, 0, 0, 0, 0, 0}; }
    // This one followed by `then`.
    AffineTransform concat(const AffineTransform& then) const;
    // A transform that cannot be inverted comes back unchanged, as the
    // platform does.
    AffineTransform inverted() const;
};

}  // namespace host
