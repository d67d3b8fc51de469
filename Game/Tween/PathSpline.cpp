#include "Game/Tween/PathSpline.h"

#include <cmath>

namespace Game {

using OrvanEngine::Vector3;

PathSpline::PathSpline(const sr::Ref<PointArray>& source) {
    const int32_t count = source->Length();
    points = PointArray::New(count);
    for (int32_t i = 0; i < count; ++i) (*points)[i] = (*source)[i];
}

Vector3 PathSpline::Interpolate(float t) const {
    const PointArray& p = *points;
    const int32_t sections = p.Length() - 3;
    const float scaled = t * static_cast<float>(sections);
    // The section's index is taken in floating point and stays there until it
    // is known to be a valid index: a NaN or a huge t never reaches an
    // integer conversion, and a negative index fails as an index.
    const float floor = std::floor(scaled);
    const float last = static_cast<float>(sections - 1);
    const float section = floor >= last ? last : floor;  // NaN stays NaN
    const int32_t i = section >= 0.0f ? static_cast<int32_t>(section) : -1;
    const Vector3& a = p[i];
    const Vector3& b = p[i + 1];
    const Vector3& c = p[i + 2];
    const Vector3& d = p[i + 3];
    const float u = scaled - static_cast<float>(i);
    const float u2 = u * u;
    const float u3 = u2 * u;
    auto axis = [&](float a_, float b_, float c_, float d_) {
        return 0.5f * ((-a_ + 3.0f * b_ - 3.0f * c_ + d_) * u3 + (2.0f * a_ - 5.0f * b_ + 4.0f * c_ - d_) * u2 +
                       (-a_ + c_) * u + 2.0f * b_);
    };
    return Vector3(axis(a.x, b.x, c.x, d.x), axis(a.y, b.y, c.y, d.y), axis(a.z, b.z, c.z, d.z));
}

}  // namespace Game
