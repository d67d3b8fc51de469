#include <cmath>

#include "Platform/Host/Geometry.h"

namespace host {

AffineTransform AffineTransform::Rotation(double radians) {
    const double c = std::cos(radians), s = std::sin(radians);
    return AffineTransform{c, s, -s, c, 0, 0};
}

AffineTransform AffineTransform::concat(const AffineTransform& t) const {
    return AffineTransform{a * t.a + b * t.c,         a * t.b + b * t.d,         c * t.a + d * t.c,
                           c * t.b + d * t.d,         tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
}

AffineTransform AffineTransform::inverted() const {
    const double det = a * d - b * c;
    if (det == 0) return *this;
    return AffineTransform{d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

}  // namespace host
