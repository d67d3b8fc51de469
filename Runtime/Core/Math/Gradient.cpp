#include "Runtime/Core/Math/Gradient.h"

#include <algorithm>

namespace {

constexpr uint32_t kMaxTime = 65535;

// A normalised time as a 16-bit fraction: negative is 0, above 1 the end.
uint32_t TimeToFraction(float time) {
    if (time < 0.0f) time = 0.0f;
    if (time > 1.0f) return kMaxTime;
    return uint32_t(time * 65535.0f + 0.5f);
}

// Both bytes with an 8-bit fraction w (0 to 256); the division by 256 rounds
// towards minus infinity.
inline int Blend(int from, int to, int w) { return from + (((to - from) * w) >> 8); }

// The key pair around q among the first `count` times; false when there is
// none (fewer than two keys, or q past the last).
bool FindSpan(const uint16_t* times, int count, uint32_t q, int& outKey, int& outWeight) {
    if (count < 2) return false;
    q = std::clamp(q, uint32_t(times[0]), uint32_t(times[count - 1]));
    for (int s = 0; s + 1 < count; ++s) {
        if (q > times[s + 1]) continue;
        const uint32_t span = times[s + 1] > times[s] ? uint32_t(times[s + 1] - times[s]) : 1u;
        const uint64_t offset = q >= times[s] ? uint64_t(q - times[s]) : 0u;
        outKey = s;
        outWeight = int((offset * 65536u / span) / 256u);
        return true;
    }
    return false;
}

int ClampedCount(uint8_t count) { return std::min<int>(count, Gradient::kMaxKeys); }

}  // namespace

Gradient::Gradient() : m_ColorTimes{}, m_AlphaTimes{}, m_NumColorKeys(2), m_NumAlphaKeys(2) {
    m_Keys[0] = ColorRGBA32(255, 255, 255, 255);
    m_Keys[1] = ColorRGBA32(255, 255, 255, 255);
    m_ColorTimes[1] = uint16_t(kMaxTime);
    m_AlphaTimes[1] = uint16_t(kMaxTime);
}

void Gradient::RepairKeyCounts() {
    if (m_NumColorKeys < 2) {
        m_NumColorKeys = 2;
        m_Keys[1].r = m_Keys[0].r;
        m_Keys[1].g = m_Keys[0].g;
        m_Keys[1].b = m_Keys[0].b;
        m_ColorTimes[0] = 0;
        m_ColorTimes[1] = uint16_t(kMaxTime);
    }
    if (m_NumAlphaKeys < 2) {
        m_NumAlphaKeys = 2;
        m_Keys[1].a = m_Keys[0].a;
        m_AlphaTimes[0] = 0;
        m_AlphaTimes[1] = uint16_t(kMaxTime);
    }
    // Stored counts may claim more keys than the arrays hold.
    if (m_NumColorKeys > kMaxKeys) m_NumColorKeys = kMaxKeys;
    if (m_NumAlphaKeys > kMaxKeys) m_NumAlphaKeys = kMaxKeys;
}

void Gradient::Bake(BakedGradient& baked) const {
    const int colorCount = ClampedCount(m_NumColorKeys);
    const int alphaCount = ClampedCount(m_NumAlphaKeys);

    uint32_t* times = baked.times;
    int n = 0;
    for (int i = 0; i < colorCount; ++i) times[n++] = m_ColorTimes[i];
    for (int i = 0; i < alphaCount; ++i) times[n++] = m_AlphaTimes[i];
    for (int i = 0; i < n - 1; ++i) {
        for (int j = i + 1; j < n;) {
            if (times[j] == times[i]) {
                times[j] = times[n - 1];
                --n;
            } else {
                ++j;
            }
        }
    }
    std::sort(times, times + n);

    for (int k = 0; k < n; ++k) {
        const uint32_t q = TimeToFraction(float(times[k]) / 65535.0f);
        int r = 255, g = 255, b = 255, a = 255;
        int key = 0, w = 0;
        if (FindSpan(m_ColorTimes, colorCount, q, key, w)) {
            const ColorRGBA32& from = m_Keys[key];
            const ColorRGBA32& to = m_Keys[key + 1];
            r = Blend(from.r, to.r, w);
            g = Blend(from.g, to.g, w);
            b = Blend(from.b, to.b, w);
            a = Blend(from.a, to.a, w);
        }
        if (FindSpan(m_AlphaTimes, alphaCount, q, key, w)) a = Blend(m_Keys[key].a, m_Keys[key + 1].a, w);
        baked.colors[k] = ColorRGBA32(uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a));
    }

    baked.keyCount = n;
    for (int i = 1; i < n; ++i) {
        const uint32_t span = times[i] > times[i - 1] ? times[i] - times[i - 1] : 1u;
        baked.inverseSpans[i] = 0x1000000u / span + 1u;
    }
}

ColorRGBA32 BakedGradient::Evaluate(float time) const {
    if (keyCount <= 1) return colors[0];
    const uint32_t q = std::clamp(TimeToFraction(time), times[0], times[keyCount - 1]);
    int i = 0;
    while (i + 2 < keyCount && times[i + 1] < q) ++i;
    const int w = int((uint64_t(inverseSpans[i + 1]) * (q - times[i])) >> 16);
    const ColorRGBA32& from = colors[i];
    const ColorRGBA32& to = colors[i + 1];
    return ColorRGBA32(uint8_t(Blend(from.r, to.r, w)), uint8_t(Blend(from.g, to.g, w)), uint8_t(Blend(from.b, to.b, w)),
                       uint8_t(Blend(from.a, to.a, w)));
}
