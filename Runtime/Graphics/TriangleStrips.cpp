#include "Runtime/Graphics/TriangleStrips.h"

#include <cstddef>

namespace {

template <class Out>
void Unroll(const uint16_t* strip, int count, Out* out) {
    for (int j = 0; j + 2 < count; ++j) {
        const uint16_t a = strip[j], b = strip[j + 1], c = strip[j + 2];
        if (a == b || a == c || b == c) continue;
        if (j & 1) {
            *out++ = Out(b);
            *out++ = Out(a);
        } else {
            *out++ = Out(a);
            *out++ = Out(b);
        }
        *out++ = Out(c);
    }
}

}  // namespace

int CountStripTriangles(const uint16_t* strip, int count) {
    int triangles = 0;
    for (int j = 0; j + 2 < count; ++j) {
        if (strip[j] == strip[j + 1]) continue;
        if (strip[j + 2] != strip[j] && strip[j + 2] != strip[j + 1]) ++triangles;
    }
    return triangles;
}

void AppendStripTriangles(const uint16_t* strip, int count, std::vector<uint32_t>& out) {
    const size_t start = out.size();
    out.resize(start + 3 * size_t(CountStripTriangles(strip, count)));
    if (out.size() > start) StripToTriangles(strip, count, out.data() + start);
}

void StripToTriangles(const uint16_t* strip, int count, uint32_t* out) { Unroll(strip, count, out); }

void StripToTriangles16(const uint16_t* strip, int count, uint16_t* out) { Unroll(strip, count, out); }
