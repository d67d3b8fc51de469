#include "Runtime/Animation/CompressedAnimationCurve.h"

#include <algorithm>
#include <vector>

namespace {
bool SameQuaternion(const Quaternionf& a, const Quaternionf& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
void WriteQuaternion(float* out, const Quaternionf& q) {
    out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w;
}
}  // namespace

void CompressedAnimationCurve::FromQuaternionCurve(const QuaternionCurve& source) {
    const auto& keys = source.curve.GetKeys();
    const uint32_t n = uint32_t(keys.size());

    float shift = 0.0f;
    for (uint32_t i = 0; i < n; ++i) shift = std::min(shift, keys[i].time);
    std::vector<uint32_t> steps(n);
    uint32_t previous = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t ticks = uint32_t((keys[i].time - shift) * 100.0f);
        steps[i] = ticks - previous;
        previous = ticks;
    }
    m_Times.Pack(steps.data(), n);

    std::vector<Quaternionf> values(n);
    for (uint32_t i = 0; i < n; ++i) values[i] = keys[i].value;
    m_Values.Pack(values.data(), n);

    bool sameSlopes = true;
    for (uint32_t i = 0; i < n && sameSlopes; ++i) sameSlopes = SameQuaternion(keys[i].inSlope, keys[i].outSlope);
    std::vector<float> slopes(size_t(n) * 8);
    for (uint32_t i = 0; i < n; ++i) {
        WriteQuaternion(&slopes[size_t(i) * 4], keys[i].inSlope);
        WriteQuaternion(&slopes[size_t(n + i) * 4], keys[i].outSlope);
    }
    m_Slopes.PackRun(slopes.data(), sameSlopes ? n * 4 : n * 8, 6);

    m_PreInfinity = source.curve.GetPreInfinityMode();
    m_PostInfinity = source.curve.GetPostInfinityMode();
    m_Path = source.path;
}

const char* CompressedAnimationCurve::FindUnbackedVector() const {
    if (!m_Values.HoldsItsCount()) return "m_Values";
    if (!m_Times.HoldsItsCount() || (m_Times.m_BitSize == 0 && m_Times.m_NumItems > m_Values.m_NumItems))
        return "m_Times";
    if (!m_Slopes.HoldsItsCount() ||
        (m_Slopes.m_BitSize == 0 && uint64_t(m_Slopes.m_NumItems) > uint64_t(m_Values.m_NumItems) * 8))
        return "m_Slopes";
    return nullptr;
}

void CompressedAnimationCurve::ToQuaternionCurve(QuaternionCurve& target) const {
    const uint32_t n = m_Times.m_NumItems;
    std::vector<uint32_t> steps(n);
    m_Times.Unpack(steps.data());

    // Keys not covered by the stored values or slopes are identity rotations
    // with zero slopes.
    const Quaternionf identity(0, 0, 0, 1), zero(0, 0, 0, 0);
    std::vector<QuaternionKeyframe> keys(n, QuaternionKeyframe(0.0f, identity, zero, zero));
    uint32_t sum = 0;
    for (uint32_t i = 0; i < n; ++i) {
        sum += steps[i];
        keys[i].time = float(double(sum) * 0.01);
    }

    std::vector<Quaternionf> values(m_Values.m_NumItems);
    m_Values.Unpack(values.data());
    const uint32_t valueCount = std::min(n, m_Values.m_NumItems);
    for (uint32_t i = 0; i < valueCount; ++i) keys[i].value = values[i];

    std::vector<float> slopes(m_Slopes.m_NumItems);
    m_Slopes.Unpack(slopes.data(), 1, 4);
    const uint32_t c = m_Values.m_NumItems;
    const bool separateOut = uint64_t(m_Slopes.m_NumItems) == uint64_t(c) * 8;
    auto slopeAt = [&](uint64_t first) {
        if (first + 4 > slopes.size()) return zero;
        return Quaternionf(&slopes[size_t(first)]);
    };
    for (uint32_t i = 0; i < valueCount; ++i) {
        keys[i].inSlope = slopeAt(uint64_t(i) * 4);
        keys[i].outSlope = separateOut ? slopeAt(uint64_t(c) * 4 + uint64_t(i) * 4) : keys[i].inSlope;
    }

    target.curve.Assign(keys.data(), keys.data() + keys.size());
    target.curve.SetPreInfinityMode(m_PreInfinity);
    target.curve.SetPostInfinityMode(m_PostInfinity);
    target.path = m_Path;
}
