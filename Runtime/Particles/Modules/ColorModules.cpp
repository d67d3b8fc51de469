#include "Runtime/Particles/Modules/ColorBySpeedModule.h"
#include "Runtime/Particles/Modules/ColorModule.h"
#include "Runtime/Particles/Modules/ModuleCurves.h"
#include "Runtime/Particles/ParticleRandom.h"
#include "Runtime/Particles/ParticleSystemState.h"

namespace {

using namespace ParticleModuleDetail;

// A baked gradient laid out for many lookups in one call: each segment's
// start, reciprocal and end colours side by side, and the segment of every
// 256-wide run of times, so that a lookup scans only the keys inside its run.
// Gives exactly EvaluateGradientTable's colours.
class GradientLookup {
public:
    explicit GradientLookup(const BakedGradient& table) {
        const int n = table.keyCount;
        m_Low = int32_t(table.times[0]);
        m_High = int32_t(table.times[n - 1]);
        for (int i = 0; i + 1 < n; ++i) {
            m_Segments[i] = {table.times[i], table.inverseSpans[i + 1], GradientDetail::Pack(table.colors[i]),
                             GradientDetail::Pack(table.colors[i + 1])};
        }
        // No time lies past the last segment's start: the scan stops there.
        m_Segments[n - 1] = {0xFFFFFFFFu, 0, 0, 0};
        // Segment i holds u when i is the number of inner times (1 .. n - 2) below u.
        int i = 0;
        for (uint32_t run = 0; run < kRuns; ++run) {
            const uint32_t u = run << 8;
            while (i < n - 2 && table.times[i + 1] < u) ++i;
            m_RunSegment[run] = uint8_t(i);
        }
    }

    // u within the table's first and last times.
    int32_t Clamp(int32_t u) const { return u < m_Low ? m_Low : (u > m_High ? m_High : u); }

    // The colour at a clamped time.
    uint32_t Evaluate(uint32_t u) const {
        int i = m_RunSegment[u >> 8];
        while (m_Segments[i + 1].time < u) ++i;
        const Segment& s = m_Segments[i];
        return BlendPacked(s.from, s.to, ((u - s.time) * s.inverseSpan) >> 16);
    }

private:
    static constexpr uint32_t kRuns = 256;
    struct Segment {
        uint32_t time, inverseSpan, from, to;
    };
    Segment m_Segments[16];
    uint8_t m_RunSegment[kRuns];
    int32_t m_Low, m_High;
};

// GradientTime written as selects, so that a block of times converts together.
inline int32_t GradientTimeOfClamped(float t) {
    t = t > 0.0f ? t : 0.0f;  // NaN as well
    t = t < 1.0f ? t : 1.0f;
    return int32_t(t * 65535.0f + 0.5f);
}

// Blocks of particles: their times first, then the table, then the multiply.
template <class TimeOf>
void MultiplyByGradientTable(const BakedGradient& table, uint32_t* colors, size_t from, size_t to, TimeOf timeOf) {
    const GradientLookup lookup(table);
    constexpr size_t kBlock = 256;
    uint32_t times[kBlock];
    const auto block = [&](size_t begin, size_t count) {
        for (size_t j = 0; j < count; ++j) times[j] = uint32_t(lookup.Clamp(GradientTimeOfClamped(timeOf(begin + j))));
        for (size_t j = 0; j < count; ++j) times[j] = lookup.Evaluate(times[j]);
        uint32_t* out = colors + begin;
        for (size_t j = 0; j < count; ++j) out[j] = MultiplyPacked(out[j], times[j]);
    };
    // Whole blocks with their length known to the compiler, then the rest.
    size_t begin = from;
    for (; to - begin >= kBlock; begin += kBlock) block(begin, kBlock);
    if (begin < to) block(begin, to - begin);
}

// The colour of a particle's gradient at t through the tables; false leaves the colour as it is.
template <class TimeOf>
void MultiplyByGradient(const MinMaxGradient& gradient, uint32_t id, const ParticleStorage& particles,
                        uint32_t* colors, size_t from, size_t to, TimeOf timeOf) {
    BakedGradient max{}, min{};
    const int16_t state = gradient.minMaxState;
    if (state == kMinMaxCurve || state == kMinMaxTwoScalars) gradient.InitializeOptimized(max, min);
    if (state == kMinMaxCurve) {
        if (max.keyCount < 2) return;
        MultiplyByGradientTable(max, colors, from, to, timeOf);
        return;
    }
    for (size_t i = from; i < to; ++i) {
        const uint32_t u = GradientTime(timeOf(i));
        uint32_t g;
        if (state == kMinMaxCurve) {
            if (max.keyCount < 2) continue;
            g = EvaluateGradientTable(max, u);
        } else if (state == kMinMaxTwoScalars) {
            const uint8_t k = GenerateParticleRandomByte(particles.seed[i], id);
            g = BlendPacked(EvaluateGradientTable(min, u), EvaluateGradientTable(max, u), k);
        } else if (state == kMinMaxTwoCurves) {
            g = BlendPacked(gradient.minColor, gradient.maxColor, GenerateParticleRandomByte(particles.seed[i], id));
        } else {
            g = gradient.maxColor;
        }
        colors[i] = MultiplyPacked(colors[i], g);
    }
}

}  // namespace

void ColorModule::Update(const ParticleStorage& particles, uint32_t* colors, size_t from, size_t to) const {
    // The arrays' own pointers, read once: the colour stores cannot move them.
    const float* start = particles.initialLifetime.data();
    const float* left = particles.lifetime.data();
    MultiplyByGradient(gradient, kRandomId, particles, colors, from, to, [start, left](size_t i) {
        // Divided before the test, so that a block of ages divides together.
        const float age = (start[i] - left[i]) / start[i];
        return start[i] > 0.0f ? age : 1.0f;
    });
}

void ColorBySpeedModule::Update(const ParticleStorage& particles, uint32_t* colors, size_t from, size_t to) const {
    float scale, offset;
    GetRangeScaleOffset(range.x, range.y, scale, offset);
    MultiplyByGradient(gradient, kRandomId, particles, colors, from, to,
                       [&](size_t i) { return MappedSpeed(particles, i, scale, offset); });
}
