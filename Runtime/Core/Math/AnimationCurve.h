#pragma once
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Serialize/TransferFlags.h"

// Key-framed curves over float, Vector3f or Quaternionf (arithmetic per
// component): sorted keys joined by cubic Hermite segments, with a rule for
// times before the first and after the last key. The polynomial of the last
// segment used is cached, so evaluations at nearby times cost one polynomial.

inline constexpr float kCurveStepSlope = std::numeric_limits<float>::infinity();

// A slope of +infinity marks a step: the segment holds the left key's value.
template <class T>
struct KeyframeTpl {
    float time;
    T value;
    T inSlope;
    T outSlope;

    KeyframeTpl() = default;  // uninitialised
    KeyframeTpl(float inTime, const T& inValue);  // both slopes 0
    KeyframeTpl(float inTime, const T& inValue, const T& inInSlope, const T& inOutSlope)
        : time(inTime), value(inValue), inSlope(inInSlope), outSlope(inOutSlope) {}

    static const char* GetTypeString() { return "Keyframe"; }
    static constexpr size_t kMinSerializedByteSize = sizeof(float) + 3 * sizeof(T);
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(time, "time");
        transfer.Transfer(value, "value");
        transfer.Transfer(inSlope, "inSlope");
        transfer.Transfer(outSlope, "outSlope");
    }
};

using Keyframe = KeyframeTpl<float>;
using Vector3Keyframe = KeyframeTpl<Vector3f>;
using QuaternionKeyframe = KeyframeTpl<Quaternionf>;

// The polynomial of one segment: value(t) = ((a u + b) u + c) u + d with
// u = t - time, valid for time <= t < timeEnd.
template <class T>
struct CurveCache {
    int32_t index;  // left key of the segment; the search hint
    float time;     // +infinity when empty
    float timeEnd;
    T coeff[4];  // a (cubic), b (quadratic), c (linear), d (constant)
};

// Curve-key step helpers. A segment from l to r is stepped in a component when
// l's out slope or r's in slope of that component is exactly +infinity.
void HandleSteppedValue(const Keyframe& l, const Keyframe& r, float& value);
void HandleSteppedTangent(const Keyframe& l, const Keyframe& r, float& tangent);
void HandleSteppedValueVector3(const Vector3Keyframe& l, const Vector3Keyframe& r, Vector3f& value);
void HandleSteppedTangentVector3(const Vector3Keyframe& l, const Vector3Keyframe& r, Vector3f& tangent);
// Stepped components become constant at l's value.
void HandleSteppedCacheVector3(const Vector3Keyframe& l, const Vector3Keyframe& r, CurveCache<Vector3f>& cache);
// A quaternion steps as a whole when any of its components is stepped.
void HandleSteppedValueQuaternion(const QuaternionKeyframe& l, const QuaternionKeyframe& r, Quaternionf& value);
void HandleSteppedTangentQuaternion(const QuaternionKeyframe& l, const QuaternionKeyframe& r, Quaternionf& tangent);
void HandleSteppedCacheQuaternion(const QuaternionKeyframe& l, const QuaternionKeyframe& r,
                                  CurveCache<Quaternionf>& cache);

// How times outside the keys are treated (the values held and serialized).
enum CurveInfinityMode : int32_t {
    kCurveInfinityPingPong = 0,
    kCurveInfinityRepeat = 1,
    kCurveInfinityClamp = 2,
};

// The infinity mode of one of the engine's wrap-mode numbers: 2 (loop) is
// repeat, 4 (ping-pong) is ping-pong, everything else clamps.
int32_t WrapModeToCurveInfinity(int wrapMode);

template <class T>
class AnimationCurveTpl {
public:
    using KeyframeType = KeyframeTpl<T>;
    using KeyArray = DynamicArray<KeyframeType>;  // label DynamicArray

    // No keys, both infinity modes clamp.
    AnimationCurveTpl();

    // Both caches empty; every change of keys or modes calls it.
    void InvalidateCache();

    // (first key time, last key time); (+inf, -inf) without keys.
    std::pair<float, float> GetRange() const;

    // The value with the infinity modes applied: zero without keys, the one
    // key's value with one key.
    T Evaluate(float time);
    // The value with times outside the keys clamped; zero without keys.
    T EvaluateClamp(float time);

    // Inserts at the sorted place and returns the index; -1 (nothing changed)
    // when a key has exactly that time.
    int AddKey(const KeyframeType& key);
    // Removes the keys [first, last).
    void RemoveKeys(int first, int last);
    // Removes one key; an index outside the keys changes nothing.
    void RemoveKey(int index);
    // Moves the key at index (0 <= index < key count) to the new key's time
    // and value and returns its new index. A new time within 1e-5 of another
    // key's time keeps the key's old time.
    int MoveKey(int index, const KeyframeType& key);
    // Replaces every key; the keys must be ascending by time.
    void Assign(const KeyframeType* begin, const KeyframeType* end);

    // -1 without keys or at or outside the first and last key times; else the
    // last key whose time is below time, at most key count - 2.
    int FindSegmentIndex(float time) const;
    // The segment [key i, key i + 1) holding time: 0 before the first key,
    // key count - 1 at or after the last key, -1 without keys.
    int FindIndex(float time) const;
    // The segment (left, right) holding time, searched from the hint index.
    void FindSegment(float time, int hint, int& outLeft, int& outRight) const;
    // Fills cache with the polynomial of segment (left, right), shifted later
    // by timeOffset.
    void FillSegmentCache(int left, int right, float timeOffset, CurveCache<T>& cache) const;
    // The time inside the keys that the infinity modes map time to.
    float WrapTime(float time) const;

    // Store the infinity mode of an engine wrap mode.
    void SetPreInfinity(int wrapMode);
    void SetPostInfinity(int wrapMode);
    // The held infinity modes (CurveInfinityMode values).
    int32_t GetPreInfinityMode() const { return m_PreInfinity; }
    int32_t GetPostInfinityMode() const { return m_PostInfinity; }
    // Store held infinity modes as they are (copies between curve forms).
    void SetPreInfinityMode(int32_t mode) {
        m_PreInfinity = mode;
        InvalidateCache();
    }
    void SetPostInfinityMode(int32_t mode) {
        m_PostInfinity = mode;
        InvalidateCache();
    }

    // Stretches time by factor: times multiplied, slopes divided (float curves).
    void ScaleTime(float factor)
        requires std::is_same_v<T, float>;

    int GetKeyCount() const { return int(m_Curve.size()); }
    const KeyframeType& GetKey(int index) const { return m_Curve[index]; }
    const KeyArray& GetKeys() const { return m_Curve; }
    const CurveCache<T>& GetEvaluationCache() const { return m_EvaluationCache; }
    const CurveCache<T>& GetClampCache() const { return m_ClampCache; }

    // Serialized as "m_Curve", "m_PreInfinity", "m_PostInfinity" (modes as
    // held); reading empties both caches.
    static const char* GetTypeString() { return "AnimationCurve"; }
    static constexpr size_t kMinSerializedByteSize = 12;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.SetVersion(2);
        transfer.Transfer(m_Curve, "m_Curve", kMetaFlagInternal);
        transfer.Transfer(m_PreInfinity, "m_PreInfinity", kMetaFlagInternal);
        transfer.Transfer(m_PostInfinity, "m_PostInfinity", kMetaFlagInternal);
        if (transfer.IsReading()) InvalidateCache();
    }

private:
    T EvaluateRepeat(float time, float begin, float end);
    T EvaluatePingPong(float time) const;
    void SetConstantCache(CurveCache<T>& cache, float start, float end, const T& value) const;

    CurveCache<T> m_EvaluationCache;
    CurveCache<T> m_ClampCache;
    KeyArray m_Curve;
    int32_t m_PreInfinity;
    int32_t m_PostInfinity;
};

using AnimationCurve = AnimationCurveTpl<float>;
using AnimationCurveVec3 = AnimationCurveTpl<Vector3f>;
using AnimationCurveQuat = AnimationCurveTpl<Quaternionf>;

// The keys of curve between start and end (clamped into the curve's own
// range) with interpolated end keys, all times reduced by start. False (and
// out untouched) when the curve has fewer than two keys or the clamped range
// is shorter than 0.001.
template <class T>
bool ExtractCurveRange(const AnimationCurveTpl<T>& curve, float start, float end, AnimationCurveTpl<T>& out);
// Closes a curve of at least two keys: a key at time with the first key's
// value and out slope, then smooth slopes at the first and last key as if
// the curve ran on from its last key into its first.
template <class T>
void AddLoopFrame(AnimationCurveTpl<T>& curve, float time);

extern template struct KeyframeTpl<float>;
extern template struct KeyframeTpl<Vector3f>;
extern template struct KeyframeTpl<Quaternionf>;
extern template class AnimationCurveTpl<float>;
// The vector and rotation curves' out-of-line members are instantiated one by
// one in AnimationCurve.cpp.
