#pragma once
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "Runtime/Animation/Kinetra/ClipMuscle.h"
#include "Runtime/Animation/Kinetra/ControllerConstant.h"
#include "Runtime/Animation/Kinetra/Memory.h"

// Sampling a Kinetra clip: streamed curves through an incremental seek over
// the key stream with a per-clip cache, dense curves by linear interpolation
// of two frames, constant curves by copy. Curve index c: c < S streamed,
// S <= c < S + D dense, beyond constant. Nothing allocates while sampling.
namespace kinetra {

struct StreamedCacheEntry {
    float time = 0, a = 0, b = 0, c = 0, d = 0;
};

struct ClipMemory {
    StreamedCacheEntry* m_Cache = nullptr;
    uint32_t m_CacheCount = 0;
    float m_LastTime = 0;     // -infinity at creation
    uint32_t m_ReadPosition = 0;  // byte offset of the first frame not yet applied
    uint32_t m_ConstantCount = 0;
    // Inspection: stream frames applied so far.
    uint32_t m_FramesRead = 0;
};

struct ClipOutput {
    float* m_Values = nullptr;
    uint32_t m_Count = 0;
};

// totalCurveCount is the curve count of the clip's binding; the constant
// count is totalCurveCount - S - D (0 when smaller). Cache entries start zero.
ClipMemory* CreateClipMemory(const Clip& clip, uint32_t totalCurveCount, memory::Allocator& allocator);
void DestroyClipMemory(ClipMemory* memory, memory::Allocator& allocator);
ClipOutput* CreateClipOutput(uint32_t curveCount, memory::Allocator& allocator);
void DestroyClipOutput(ClipOutput* output, memory::Allocator& allocator);

void StreamedClipSeek(const Clip& clip, ClipMemory& memory, float time);
void SampleStreamedClip(const Clip& clip, ClipMemory& memory, float time, float* out);
float SampleStreamedClipCurve(const Clip& clip, ClipMemory& memory, float time, uint32_t curve);
void SampleDenseClip(const DenseClip& clip, float time, float* out);
float SampleDenseClipCurve(const DenseClip& clip, float time, uint32_t curve);
// The dense curves at time straight into count four-vectors, with the same
// values SampleDenseClip gives: out[i] takes curves map[i] .. map[i] + width
// - 1 (a width-3 vector's fourth component is fill), or defaults[i] when
// map[i] is negative. Every curve named must be a dense one. False, writing
// nothing, when the clip's samples cannot be read.
bool SampleDenseClipVectors(const DenseClip& clip, float time, const int16_t* map, uint32_t count, uint32_t width,
                            const OffsetPtr<float4>& defaults, float4* out, float fill);

void SampleConstantClip(const ConstantClip& clip, uint32_t count, float* out);
float SampleConstantClipCurve(const ConstantClip& clip, uint32_t curve);

// Every curve value: S streamed, then D dense, then the memory's constant count.
void SampleClip(const Clip& clip, float time, ClipMemory& memory, float* out);
float SampleClipCurve(const Clip& clip, float time, ClipMemory& memory, uint32_t curve);

// std::modf without the library call, to the bit: the fraction keeps the
// sign of x (also for integers), infinities give a signed 0 and NaN stays.
inline float FractionalPart(float x, float& whole) {
    if (x > 0.0f && x < 8388608.0f) {  // the usual case, where both signs are +
        whole = float(int32_t(x));
        return x - whole;
    }
    if (std::fabs(x) < 8388608.0f) {  // 2^23: below it a float can have a fraction
        whole = std::copysign(float(int32_t(x)), x);
        return std::copysign(x - whole, x);
    }
    whole = x;
    return std::isnan(x) ? x : std::copysign(0.0f, x);
}

// The two frames a dense sampling at some time reads, the fraction between
// them and the clip's curve count. False when the clip's samples cannot be
// read.
struct DenseClipFrames {
    const float* p;
    const float* q;
    float r;
    uint32_t curves;
};
[[gnu::always_inline]] inline bool LocateDenseClipFrames(const DenseClip& clip, float time, DenseClipFrames& frames) {
    if (clip.m_CurveCount == 0 || clip.m_FrameCount <= 0 || clip.m_SampleArray.IsNull() ||
        uint64_t(clip.m_FrameCount) * clip.m_CurveCount > clip.m_SampleArraySize)
        return false;
    const float f = (time - clip.m_BeginTime) * clip.m_SampleRate;
    float whole;
    const float r = FractionalPart(f, whole);
    const float last = float(std::max(clip.m_FrameCount - 1, 0));
    const int32_t i0 = int32_t(std::clamp(whole, 0.0f, last));
    const int32_t i1 = int32_t(std::clamp(whole + 1.0f, 0.0f, last));
    const float* samples = clip.m_SampleArray.Get();
    frames = {samples + size_t(i0) * clip.m_CurveCount, samples + size_t(i1) * clip.m_CurveCount, r,
              clip.m_CurveCount};
    return true;
}

// Curves k .. k + width - 1 of the frames as one four-vector, with the
// values SampleDenseClip gives (a width-3 vector's fourth component is
// fill): four lanes, each taking the scalar sampling's operations.
[[gnu::always_inline]] inline float4 SampleDenseClipVector(const DenseClipFrames& frames, uint32_t k, uint32_t width, float fill) {
    typedef float Lanes __attribute__((vector_size(16)));
    typedef int32_t LaneBits __attribute__((vector_size(16)));
    const float* p = frames.p;
    const float* q = frames.q;
    const float r = frames.r;
    float4 v;
    if (k + 4 <= frames.curves) {
        // The fourth lane (the next curve) of a width-3 value becomes the fill.
        const LaneBits keep = width == 4 ? LaneBits{-1, -1, -1, -1} : LaneBits{-1, -1, -1, 0};
        const LaneBits fillBits = width == 4 ? LaneBits{} : LaneBits{0, 0, 0, std::bit_cast<int32_t>(fill)};
        const Lanes rr = {r, r, r, r};
        Lanes a, b;
        std::memcpy(&a, p + k, sizeof a);
        std::memcpy(&b, q + k, sizeof b);
        const LaneBits bits = (LaneBits(a + rr * (b - a)) & keep) | fillBits;
        std::memcpy(static_cast<void*>(&v), &bits, sizeof bits);
    } else {
        auto at = [&](uint32_t c) { return p[c] + r * (q[c] - p[c]); };
        v = {at(k), at(k + 1), at(k + 2), width == 4 ? at(k + 3) : fill};
    }
    return v;
}

// SampleDenseClipVectors handing each value to put(i, value) rather than
// storing it; false, handing over nothing, when the samples cannot be read.
template <class Put>
bool ForEachDenseClipVector(const DenseClip& clip, float time, const int16_t* map, uint32_t count, uint32_t width,
                            const OffsetPtr<float4>& defaults, float fill, Put&& put) {
    if (count == 0) return true;
    DenseClipFrames frames;
    if (!LocateDenseClipFrames(clip, time, frames)) return false;
    const float4* d = defaults.Get();
    if (!map) {
        for (uint32_t i = 0; i < count; ++i) put(i, d[i]);
        return true;
    }
    for (uint32_t i = 0; i < count; ++i) {
        const int32_t k = map[i];
        if (k < 0) put(i, d[i]);
        else put(i, SampleDenseClipVector(frames, uint32_t(k), width, fill));
    }
    return true;
}


// The clip time in seconds of a normalized time; outputs the wrapped
// normalized time and the whole cycles. Inline: the evaluation takes two per
// clip and frame.
inline float ComputeClipTime(bool loop, bool reverse, float n, float start, float stop, float offset,
                             float& wrapped, float& cycles) {
    float whole;
    const float r = FractionalPart(n + offset, whole);
    cycles = whole;
    float t = loop ? r : std::clamp(n, 0.0f, 1.0f);
    if (reverse) t = 1.0f - t;
    wrapped = t;
    return start + (stop - start) * t;
}

// Transforms read from the muscle channels (missing rotation parts give the
// identity, missing translation parts 0; scale 1).
xform GetMotionX(const ClipMuscleConstant& constant, ClipMemory& memory, float time);
xform GetRootX(const ClipMuscleConstant& constant, ClipMemory& memory, float time);
xform GetGoalX(const ClipMuscleConstant& constant, ClipMemory& memory, int goal, float time);

// The most clips the tree can evaluate at once.
uint32_t GetBlendTreeMaxClipCount(const BlendTreeConstant& tree);

// Checks a clip's arrays against each other: every stream frame inside
// data, key curves below S, dense samples = frames x curves, a non-negative
// frame count. False for a clip that sampling could read outside of.
bool IsClipConsistent(const Clip& clip);
// The clip's arrays and every m_IndexArray entry (-1 or below the curve count).
bool IsMuscleClipConsistent(const ClipMuscleConstant& constant);

}  // namespace kinetra
