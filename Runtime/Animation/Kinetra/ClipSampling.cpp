#include "Runtime/Animation/Kinetra/ClipSampling.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/Animation/Kinetra/ValueArray.h"

namespace kinetra {

namespace {

constexpr uint32_t kFrameHeaderWords = 2;
constexpr uint32_t kKeyWords = 5;

inline float WordAsFloat(uint32_t word) {
    float value;
    std::memcpy(&value, &word, sizeof value);
    return value;
}

inline float Evaluate(const StreamedCacheEntry& e, float t) {
    const float x = t - e.time;
    return e.d + x * (e.c + x * (x * e.a + e.b));
}

// Frame start (in words) whose header and keys lie inside the stream.
inline bool FrameFits(uint32_t position, uint32_t words, const uint32_t* data) {
    if (position + kFrameHeaderWords > words) return false;
    const uint64_t keys = data[position + 1];
    return position + kFrameHeaderWords + keys * kKeyWords <= words;
}

}  // namespace

ClipMemory* CreateClipMemory(const Clip& clip, uint32_t totalCurveCount, memory::Allocator& allocator) {
    ClipMemory* memory = Construct<ClipMemory>(allocator, 8);
    if (!memory) return nullptr;
    const uint32_t streamed = clip.m_StreamedClip.curveCount;
    if (streamed) {
        void* cache = allocator.Allocate(uint64_t(streamed) * sizeof(StreamedCacheEntry), 4);
        if (cache) {
            memory->m_Cache = new (cache) StreamedCacheEntry[streamed]();
            memory->m_CacheCount = streamed;
        }
    }
    memory->m_LastTime = -std::numeric_limits<float>::infinity();
    const uint64_t used = uint64_t(streamed) + clip.m_DenseClip.m_CurveCount;
    memory->m_ConstantCount = totalCurveCount > used ? uint32_t(totalCurveCount - used) : 0;
    memory->m_ConstantCount = std::min(memory->m_ConstantCount, clip.m_ConstantClip.curveCount);
    return memory;
}

void DestroyClipMemory(ClipMemory* memory, memory::Allocator& allocator) {
    if (!memory) return;
    if (memory->m_Cache) allocator.Deallocate(memory->m_Cache);
    allocator.Deallocate(memory);
}

ClipOutput* CreateClipOutput(uint32_t curveCount, memory::Allocator& allocator) {
    ClipOutput* output = Construct<ClipOutput>(allocator, 8);
    if (!output) return nullptr;
    if (curveCount) {
        output->m_Values = static_cast<float*>(allocator.Allocate(uint64_t(curveCount) * sizeof(float), 4));
        if (output->m_Values) {
            std::fill_n(output->m_Values, curveCount, 0.0f);
            output->m_Count = curveCount;
        }
    }
    return output;
}

void DestroyClipOutput(ClipOutput* output, memory::Allocator& allocator) {
    if (!output) return;
    if (output->m_Values) allocator.Deallocate(output->m_Values);
    allocator.Deallocate(output);
}

void StreamedClipSeek(const Clip& clip, ClipMemory& memory, float time) {
    if (time == memory.m_LastTime) return;
    if (time < memory.m_LastTime) {
        memory.m_ReadPosition = 0;
        memory.m_LastTime = -std::numeric_limits<float>::infinity();
    }
    const uint32_t* data = clip.m_StreamedClip.data.Get();
    const uint32_t words = data ? clip.m_StreamedClip.dataCount : 0;
    uint32_t position = memory.m_ReadPosition / 4;
    // The reader stops at the end of the stream as well as at a later frame.
    while (FrameFits(position, words, data)) {
        const float frameTime = WordAsFloat(data[position]);
        if (!(frameTime <= time)) break;
        const uint32_t keys = data[position + 1];
        const uint32_t* key = data + position + kFrameHeaderWords;
        StreamedCacheEntry* cache = memory.m_Cache;
        const uint32_t cacheCount = memory.m_CacheCount;
        for (uint32_t j = 0; j < keys; ++j, key += kKeyWords) {
            const uint32_t curve = key[0];
            if (curve >= cacheCount) continue;
            // The key's four coefficient words follow its curve index as in the entry.
            cache[curve].time = frameTime;
            std::memcpy(&cache[curve].a, key + 1, 4 * sizeof(float));
        }
        position += kFrameHeaderWords + keys * kKeyWords;
        ++memory.m_FramesRead;
    }
    memory.m_ReadPosition = position * 4;
    memory.m_LastTime = time;
}

void SampleStreamedClip(const Clip& clip, ClipMemory& memory, float time, float* __restrict out) {
    StreamedClipSeek(clip, memory, time);
    const StreamedCacheEntry* __restrict cache = memory.m_Cache;
    const uint32_t count = memory.m_CacheCount;
    uint32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        out[i] = Evaluate(cache[i], time);
        out[i + 1] = Evaluate(cache[i + 1], time);
        out[i + 2] = Evaluate(cache[i + 2], time);
        out[i + 3] = Evaluate(cache[i + 3], time);
    }
    for (; i < count; ++i) out[i] = Evaluate(cache[i], time);
}

float SampleStreamedClipCurve(const Clip& clip, ClipMemory& memory, float time, uint32_t curve) {
    StreamedClipSeek(clip, memory, time);
    return curve < memory.m_CacheCount ? Evaluate(memory.m_Cache[curve], time) : 0.0f;
}

namespace {
struct DenseFrames {
    const float* p;
    const float* q;
    float r;
};
DenseFrames LocateDense(const DenseClip& clip, float time) {
    const float f = (time - clip.m_BeginTime) * clip.m_SampleRate;
    float whole;
    const float r = std::modf(f, &whole);
    const float last = float(std::max(clip.m_FrameCount - 1, 0));
    const int32_t i0 = int32_t(std::clamp(whole, 0.0f, last));
    const int32_t i1 = int32_t(std::clamp(whole + 1.0f, 0.0f, last));
    const float* samples = clip.m_SampleArray.Get();
    return {samples + size_t(i0) * clip.m_CurveCount, samples + size_t(i1) * clip.m_CurveCount, r};
}
}  // namespace

// Frames and samples that agree; anything else samples nothing.
static bool DenseUsable(const DenseClip& clip) {
    return clip.m_FrameCount > 0 && !clip.m_SampleArray.IsNull() &&
           uint64_t(clip.m_FrameCount) * clip.m_CurveCount <= clip.m_SampleArraySize;
}

void SampleDenseClip(const DenseClip& clip, float time, float* __restrict out) {
    if (clip.m_CurveCount == 0 || !DenseUsable(clip)) return;
    const DenseFrames frames = LocateDense(clip, time);
    const float* __restrict p = frames.p;
    const float* __restrict q = frames.q;
    const float r = frames.r;
    const uint32_t count = clip.m_CurveCount;
    for (uint32_t i = 0; i < count; ++i) out[i] = p[i] + r * (q[i] - p[i]);
}

bool SampleDenseClipVectors(const DenseClip& clip, float time, const int16_t* map, uint32_t count, uint32_t width,
                            const OffsetPtr<float4>& defaults, float4* out, float fill) {
    return ForEachDenseClipVector(clip, time, map, count, width, defaults, fill,
                                  [out](uint32_t i, const float4& v) { out[i] = v; });
}

float SampleDenseClipCurve(const DenseClip& clip, float time, uint32_t curve) {
    if (curve >= clip.m_CurveCount || !DenseUsable(clip)) return 0.0f;
    DenseFrames frames = LocateDense(clip, time);
    return frames.p[curve] + frames.r * (frames.q[curve] - frames.p[curve]);
}

void SampleConstantClip(const ConstantClip& clip, uint32_t count, float* out) {
    count = std::min(count, clip.curveCount);
    if (count) std::memcpy(out, clip.data.Get(), count * sizeof(float));
}

float SampleConstantClipCurve(const ConstantClip& clip, uint32_t curve) {
    return curve < clip.curveCount ? clip.data.Get()[curve] : 0.0f;
}

void SampleClip(const Clip& clip, float time, ClipMemory& memory, float* out) {
    const uint32_t streamed = clip.m_StreamedClip.curveCount;
    SampleStreamedClip(clip, memory, time, out);
    SampleDenseClip(clip.m_DenseClip, time, out + streamed);
    SampleConstantClip(clip.m_ConstantClip, memory.m_ConstantCount, out + streamed + clip.m_DenseClip.m_CurveCount);
}

float SampleClipCurve(const Clip& clip, float time, ClipMemory& memory, uint32_t curve) {
    const uint32_t streamed = clip.m_StreamedClip.curveCount;
    const uint32_t dense = clip.m_DenseClip.m_CurveCount;
    if (curve < streamed) return SampleStreamedClipCurve(clip, memory, time, curve);
    if (curve - streamed < dense) return SampleDenseClipCurve(clip.m_DenseClip, time, curve - streamed);
    return SampleConstantClipCurve(clip.m_ConstantClip, curve - streamed - dense);
}

namespace {
xform ReadTransform(const ClipMuscleConstant& constant, ClipMemory& memory, int first, float time) {
    float v[7] = {0, 0, 0, 0, 0, 0, 1};
    const Clip* clip = constant.m_Clip.Get();
    bool rotated = false;
    if (clip)
        for (int k = 0; k < 7; ++k) {
            const int32_t index = constant.m_IndexArray[first + k];
            if (index == -1) continue;
            v[k] = SampleClipCurve(*clip, time, memory, uint32_t(index));
            rotated |= k >= 3;
        }
    xform x;
    x.t = {v[0], v[1], v[2], 0};
    // Without rotation curves the identity stays exact.
    x.q = rotated ? QuaternionNormalize({v[3], v[4], v[5], v[6]}) : float4{0, 0, 0, 1};
    x.s = {1, 1, 1, 1};
    return x;
}
}  // namespace

xform GetMotionX(const ClipMuscleConstant& constant, ClipMemory& memory, float time) {
    return ReadTransform(constant, memory, 0, time);
}
xform GetRootX(const ClipMuscleConstant& constant, ClipMemory& memory, float time) {
    return ReadTransform(constant, memory, 7, time);
}
xform GetGoalX(const ClipMuscleConstant& constant, ClipMemory& memory, int goal, float time) {
    return ReadTransform(constant, memory, 14 + 7 * goal, time);
}

namespace {
uint32_t NodeClipCount(const BlendTreeConstant& tree, uint32_t node, uint32_t depth) {
    const BlendTreeNodeConstant* n = node < tree.m_NodeArray.count ? tree.m_NodeArray[node] : nullptr;
    if (!n || depth > tree.m_NodeArray.count) return 0;  // a cycle cannot recurse forever
    const uint32_t own = n->m_ClipID != 0xFFFFFFFFu ? 1 : 0;
    const uint32_t* children = n->m_ChildIndices.Get();
    if (n->m_BlendType == 0) {
        uint32_t best = own, previous = 0;
        for (uint32_t k = 0; k < n->m_ChildCount; ++k) {
            const uint32_t count = NodeClipCount(tree, children[k], depth + 1);
            best = std::max(best, previous + count);
            previous = count;
        }
        return best;
    }
    uint32_t sum = own;
    for (uint32_t k = 0; k < n->m_ChildCount; ++k) sum += NodeClipCount(tree, children[k], depth + 1);
    return sum;
}
}  // namespace

uint32_t GetBlendTreeMaxClipCount(const BlendTreeConstant& tree) {
    return tree.m_NodeArray.count ? NodeClipCount(tree, 0, 0) : 0;
}

bool IsClipConsistent(const Clip& clip) {
    const StreamedClip& streamed = clip.m_StreamedClip;
    const uint32_t* data = streamed.data.Get();
    const uint32_t words = data ? streamed.dataCount : 0;
    uint32_t position = 0;
    while (position < words) {
        if (!FrameFits(position, words, data)) return false;
        const uint32_t keys = data[position + 1];
        for (uint32_t j = 0; j < keys; ++j)
            if (data[position + kFrameHeaderWords + j * kKeyWords] >= streamed.curveCount) return false;
        position += kFrameHeaderWords + keys * kKeyWords;
    }
    const DenseClip& dense = clip.m_DenseClip;
    if (dense.m_FrameCount < 0) return false;
    if (uint64_t(dense.m_FrameCount) * dense.m_CurveCount != dense.m_SampleArraySize) return false;
    if (dense.m_SampleArraySize != 0 && dense.m_SampleArray.IsNull()) return false;
    if (clip.m_ConstantClip.curveCount != 0 && clip.m_ConstantClip.data.IsNull()) return false;
    return true;
}

bool IsMuscleClipConsistent(const ClipMuscleConstant& constant) {
    const Clip* clip = constant.m_Clip.Get();
    if (!clip) return true;
    if (!IsClipConsistent(*clip)) return false;
    const uint32_t curves = GetClipCurveCount(*clip);
    for (int32_t index : constant.m_IndexArray)
        if (index < -1 || (index >= 0 && uint32_t(index) >= curves)) return false;
    return true;
}

}  // namespace kinetra
