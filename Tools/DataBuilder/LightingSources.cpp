#include "Tools/DataBuilder/LightingSources.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

namespace {

// Appends (a, b, c) or (a, c, b), whichever faces away from the origin.
void AddOutward(const std::vector<Vector3f>& v, std::vector<uint32_t>& t, uint32_t a, uint32_t b, uint32_t c,
                const Vector3f& inside) {
    const Vector3f n = Cross(v[b] - v[a], v[c] - v[a]);
    const Vector3f centre = (v[a] + v[b] + v[c]) / 3.f;
    if (Dot(n, centre - inside) >= 0.f)
        t.insert(t.end(), {a, b, c});
    else
        t.insert(t.end(), {a, c, b});
}

void Icosahedron(std::vector<Vector3f>& v, std::vector<uint32_t>& t) {
    const float p = (1.f + std::sqrt(5.f)) * 0.5f;
    const Vector3f corners[12] = {{-1, p, 0}, {1, p, 0}, {-1, -p, 0}, {1, -p, 0}, {0, -1, p}, {0, 1, p},
                                  {0, -1, -p}, {0, 1, -p}, {p, 0, -1}, {p, 0, 1}, {-p, 0, -1}, {-p, 0, 1}};
    for (const Vector3f& c : corners) v.push_back(Normalize(c));
    const uint32_t faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                   {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                   {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                   {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    for (const auto& f : faces) AddOutward(v, t, f[0], f[1], f[2], Vector3f(0, 0, 0));
}

// Each triangle split in four, the new vertices pushed out onto the sphere.
void Subdivide(std::vector<Vector3f>& v, std::vector<uint32_t>& t) {
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> middles;
    auto middle = [&](uint32_t a, uint32_t b) {
        const auto key = std::minmax(a, b);
        auto it = middles.find(key);
        if (it != middles.end()) return it->second;
        v.push_back(Normalize((v[a] + v[b]) * 0.5f));
        return middles[key] = uint32_t(v.size() - 1);
    };
    std::vector<uint32_t> out;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const uint32_t a = t[i], b = t[i + 1], c = t[i + 2];
        const uint32_t ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
        for (const auto& f : {std::array<uint32_t, 3>{a, ab, ca}, std::array<uint32_t, 3>{b, bc, ab},
                              std::array<uint32_t, 3>{c, ca, bc}, std::array<uint32_t, 3>{ab, bc, ca}})
            AddOutward(v, out, f[0], f[1], f[2], Vector3f(0, 0, 0));
    }
    t = std::move(out);
}

// Scales a convex shape around the origin so that its nearest face plane
// lies at distance 1: the unit sphere then fits inside.
void FitAroundUnitSphere(std::vector<Vector3f>& v, const std::vector<uint32_t>& t) {
    float nearest = 1e30f;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vector3f n = Normalize(Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]));
        nearest = std::min(nearest, std::fabs(Dot(n, v[t[i]])));
    }
    for (Vector3f& p : v) p = p / nearest;
}

float Smooth(float d) {
    const float x = std::clamp(1.f - d, 0.f, 1.f);
    return x * x * (3.f - 2.f * x);
}

}  // namespace

bool MakeLightVolumeShape(const std::string& shape, std::vector<Vector3f>& v, std::vector<uint32_t>& t) {
    v.clear();
    t.clear();
    if (shape == "icosahedron" || shape == "icosphere") {
        Icosahedron(v, t);
        if (shape == "icosphere") Subdivide(v, t);
        FitAroundUnitSphere(v, t);
        return true;
    }
    if (shape == "pyramid") {
        v = {{0, 0, 0}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}};
        const Vector3f inside(0.f, 0.f, 0.5f);
        for (uint32_t i = 1; i <= 4; ++i) AddOutward(v, t, 0, i, i % 4 + 1, inside);
        AddOutward(v, t, 1, 2, 3, inside);
        AddOutward(v, t, 1, 3, 4, inside);
        return true;
    }
    return false;
}

void FlareAtlasPixel(int x, int y, int width, int height, const uint8_t a[4], const uint8_t b[4], uint8_t out[4]) {
    // Position from the top left in [0, 1).
    const float u = (float(x) + 0.5f) / float(width);
    const float s = 1.f - (float(y) + 0.5f) / float(height);
    float weight = 0.f;
    if (s < 0.5f) {
        // Image 0: the top half, a glow over its whole width.
        const float dx = (u - 0.5f) * 2.f, dy = (s - 0.25f) * 4.f;
        weight = Smooth(std::sqrt(dx * dx + dy * dy));
    } else {
        const int column = u < 0.5f ? 0 : 1, row = s < 0.75f ? 0 : 1;
        const int image = 1 + column + 2 * row;
        const float dx = (u - (0.25f + 0.5f * float(column))) * 4.f;
        const float dy = (s - (0.625f + 0.25f * float(row))) * 8.f;
        const float d = std::sqrt(dx * dx + dy * dy);
        switch (image) {
            case 1: weight = Smooth(std::fabs(d - 0.75f) * 6.f); break;  // ring
            case 2: weight = Smooth(d * 1.6f); break;                    // small glow
            case 3:                                                       // star
                weight = std::max(Smooth(std::fabs(dx) * 8.f + std::fabs(dy)), Smooth(std::fabs(dy) * 8.f + std::fabs(dx)));
                break;
            default: weight = d < 0.8f ? 1.f : Smooth((d - 0.8f) * 5.f); break;  // disc
        }
    }
    for (int c = 0; c < 4; ++c) out[c] = uint8_t(std::lround(float(b[c]) + (float(a[c]) - float(b[c])) * weight));
}
