#include "Runtime/Particles/LineStrip.h"

#include <algorithm>
#include <cmath>

ColorRGBA32 SampleColorTable(const ColorRGBA32* table, uint32_t position) {
    const uint32_t i = position >> 16;
    const uint32_t f = (position >> 8) & 0xFF;
    const uint32_t a = GradientDetail::Pack(table[i]);
    const uint32_t b = GradientDetail::Pack(table[i + 1]);
    // Two channels at a time; the differences wrap and the masks keep each channel's byte.
    const uint32_t low = ((a & 0x00FF00FFu) + ((((b & 0x00FF00FFu) - (a & 0x00FF00FFu)) * f) >> 8)) & 0x00FF00FFu;
    const uint32_t high = ((a & 0xFF00FF00u) + (((b >> 8) & 0x00FF00FFu) - ((a & 0xFF00FF00u) >> 8)) * f) & 0xFF00FF00u;
    return GradientDetail::Unpack(low | high);
}

void BuildLineStrip(const LineParameters& parameters, const float* points, int count) {
    const Matrix4x4f& m = parameters.matrix;
    StripVertex* out = parameters.output;
    float* bounds = parameters.bounds;
    const float last = float(count - 1);
    auto point = [&](int i) { return Vector3f(points[i * 3], points[i * 3 + 1], points[i * 3 + 2]); };
    Vector3f p = m.MultiplyPoint3(point(0));
    Vector3f d(0, 0, 0);
    for (int i = 0; i < count; ++i) {
        const float t = float(i) / last;
        Vector3f next = p;
        if (i + 1 < count) {
            next = m.MultiplyPoint3(point(i + 1));
            d = p - next;
        }
        float sx = p.y * d.z - p.z * d.y;
        float sy = p.z * d.x - p.x * d.z;
        const float length = std::sqrt(sx * sx + sy * sy);
        if (length > 0.0f) {
            sx /= length;
            sy /= length;
        } else {
            sx = sy = 0.0f;
        }
        const float h = ((1.0f - t) * parameters.startWidth + t * parameters.endWidth) * 0.5f;
        ColorRGBA32 color;
        if (parameters.colorTable) {
            color = SampleColorTable(parameters.colorTable, uint32_t(t * 262143.0f));
        } else {
            const ColorRGBA32& a = parameters.m_StartColor;
            const ColorRGBA32& b = parameters.m_EndColor;
            auto mix = [t](uint8_t x, uint8_t y) { return (1.0f - t) * float(x) / 255.0f + t * float(y) / 255.0f; };
            color = ColorRGBA32::FromColorRGBA(mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a));
        }
        out[i * 2] = {Vector3f(p.x - h * sx, p.y - h * sy, p.z), color, t, 1.0f};
        out[i * 2 + 1] = {Vector3f(p.x + h * sx, p.y + h * sy, p.z), color, t, 0.0f};
        if (bounds) {
            const Vector3f q = point(i);
            for (int k = 0; k < 3; ++k) {
                bounds[k] = std::min(bounds[k], q[k]);
                bounds[k + 3] = std::max(bounds[k + 3], q[k]);
            }
        }
        p = next;
    }
}
