#include "Runtime/Graphics/CompressedAnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <vector>

void CompressRotationCurve(CompressedAnimationCurve& out, const QuaternionCurve& curve) {
    const AnimationCurveQuat::KeyArray& keys = curve.curve.GetKeys();
    const uint32_t count = uint32_t(keys.size());

    float t0 = 0.f;
    for (const QuaternionKeyframe& key : keys) t0 = std::min(t0, key.time);
    std::vector<uint32_t> times(count);
    int32_t previous = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const int32_t d = int32_t((keys[i].time - t0) * 100.f);
        times[i] = uint32_t(d - previous);
        previous = d;
    }
    out.m_Times.Pack(times.data(), count);

    std::vector<Quaternionf> rotations(count);
    for (uint32_t i = 0; i < count; ++i) rotations[i] = keys[i].value;
    out.m_Values.Pack(rotations.data(), count);

    bool sameSlopes = true;
    for (const QuaternionKeyframe& key : keys)
        if (!(key.inSlope.x == key.outSlope.x && key.inSlope.y == key.outSlope.y && key.inSlope.z == key.outSlope.z &&
              key.inSlope.w == key.outSlope.w))
            sameSlopes = false;
    std::vector<float> slopes;
    slopes.reserve(size_t(count) * (sameSlopes ? 4 : 8));
    auto append = [&](const Quaternionf& q) { slopes.insert(slopes.end(), {q.x, q.y, q.z, q.w}); };
    for (const QuaternionKeyframe& key : keys) append(key.inSlope);
    if (!sameSlopes)
        for (const QuaternionKeyframe& key : keys) append(key.outSlope);
    out.m_Slopes.Pack(slopes.data(), 1, 4, int(slopes.size()), 6, false);

    out.m_PreInfinity = curve.curve.GetPreInfinityMode();
    out.m_PostInfinity = curve.curve.GetPostInfinityMode();
    out.m_Path = curve.path;
}

void DecompressRotationCurve(const CompressedAnimationCurve& c, QuaternionCurve& out) {
    const uint32_t count = std::min(c.m_Times.m_NumItems, c.m_Values.m_NumItems);
    std::vector<uint32_t> times(c.m_Times.m_NumItems);
    c.m_Times.Unpack(times.data());
    std::vector<Quaternionf> rotations(c.m_Values.m_NumItems);
    c.m_Values.Unpack(rotations.data());
    std::vector<float> slopes(size_t(count) * 8, 0.f);
    const bool separateOut = c.m_Slopes.m_NumItems == 8 * count;
    if (c.m_Slopes.m_NumItems >= 4 * count)
        c.m_Slopes.Unpack(slopes.data(), 1, 4, 0, int(separateOut ? 8 * count : 4 * count));

    std::vector<QuaternionKeyframe> keys(count);
    int64_t sum = 0;
    for (uint32_t i = 0; i < count; ++i) {
        sum += int32_t(times[i]);
        const float* in = &slopes[size_t(i) * 4];
        const float* outSlope = separateOut ? &slopes[size_t(count + i) * 4] : in;
        keys[i] = QuaternionKeyframe(float(sum) * 0.01f, rotations[i], Quaternionf(in[0], in[1], in[2], in[3]),
                                     Quaternionf(outSlope[0], outSlope[1], outSlope[2], outSlope[3]));
    }
    out.curve.Assign(keys.data(), keys.data() + keys.size());
    out.curve.SetPreInfinityMode(c.m_PreInfinity);
    out.curve.SetPostInfinityMode(c.m_PostInfinity);
    out.path = c.m_Path;
}
