#include "Runtime/Core/Math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

inline bool IsStepSlope(float slope) { return slope == kInfinity; }

template <class T>
T Zero();
template <>
float Zero<float>() { return 0.0f; }
template <>
Vector3f Zero<Vector3f>() { return Vector3f(0.0f, 0.0f, 0.0f); }
template <>
Quaternionf Zero<Quaternionf>() { return Quaternionf(0.0f, 0.0f, 0.0f, 0.0f); }

template <class T>
T EvaluateCache(const CurveCache<T>& cache, float time) {
    const float u = time - cache.time;
    return ((cache.coeff[0] * u + cache.coeff[1]) * u + cache.coeff[2]) * u + cache.coeff[3];
}

// Steps of a freshly filled cache, per value type.
void HandleSteppedCache(const Keyframe& l, const Keyframe& r, CurveCache<float>& cache) {
    if (IsStepSlope(l.outSlope) || IsStepSlope(r.inSlope)) {
        cache.coeff[0] = cache.coeff[1] = cache.coeff[2] = 0.0f;
        cache.coeff[3] = l.value;
    }
}
void HandleSteppedCache(const Vector3Keyframe& l, const Vector3Keyframe& r, CurveCache<Vector3f>& cache) {
    HandleSteppedCacheVector3(l, r, cache);
}
void HandleSteppedCache(const QuaternionKeyframe& l, const QuaternionKeyframe& r, CurveCache<Quaternionf>& cache) {
    HandleSteppedCacheQuaternion(l, r, cache);
}

template <class T, int kCount>
bool AnyStepped(const KeyframeTpl<T>& l, const KeyframeTpl<T>& r) {
    for (int i = 0; i < kCount; ++i)
        if (IsStepSlope(l.outSlope[i]) || IsStepSlope(r.inSlope[i])) return true;
    return false;
}

}  // namespace

template <class T>
KeyframeTpl<T>::KeyframeTpl(float inTime, const T& inValue)
    : time(inTime), value(inValue), inSlope(Zero<T>()), outSlope(Zero<T>()) {}

void HandleSteppedValue(const Keyframe& l, const Keyframe& r, float& value) {
    if (IsStepSlope(l.outSlope) || IsStepSlope(r.inSlope)) value = l.value;
}

void HandleSteppedTangent(const Keyframe& l, const Keyframe& r, float& tangent) {
    if (IsStepSlope(l.outSlope) || IsStepSlope(r.inSlope)) tangent = kInfinity;
}

void HandleSteppedValueVector3(const Vector3Keyframe& l, const Vector3Keyframe& r, Vector3f& value) {
    for (int i = 0; i < 3; ++i)
        if (IsStepSlope(l.outSlope[i]) || IsStepSlope(r.inSlope[i])) value[i] = l.value[i];
}

void HandleSteppedTangentVector3(const Vector3Keyframe& l, const Vector3Keyframe& r, Vector3f& tangent) {
    for (int i = 0; i < 3; ++i)
        if (IsStepSlope(l.outSlope[i]) || IsStepSlope(r.inSlope[i])) tangent[i] = kInfinity;
}

void HandleSteppedCacheVector3(const Vector3Keyframe& l, const Vector3Keyframe& r, CurveCache<Vector3f>& cache) {
    for (int i = 0; i < 3; ++i) {
        if (IsStepSlope(l.outSlope[i]) || IsStepSlope(r.inSlope[i])) {
            cache.coeff[0][i] = cache.coeff[1][i] = cache.coeff[2][i] = 0.0f;
            cache.coeff[3][i] = l.value[i];
        }
    }
}

void HandleSteppedValueQuaternion(const QuaternionKeyframe& l, const QuaternionKeyframe& r, Quaternionf& value) {
    if (AnyStepped<Quaternionf, 4>(l, r)) value = l.value;
}

void HandleSteppedTangentQuaternion(const QuaternionKeyframe& l, const QuaternionKeyframe& r, Quaternionf& tangent) {
    for (int i = 0; i < 4; ++i)
        if (IsStepSlope(l.outSlope[i]) || IsStepSlope(r.inSlope[i])) tangent[i] = kInfinity;
}

void HandleSteppedCacheQuaternion(const QuaternionKeyframe& l, const QuaternionKeyframe& r,
                                  CurveCache<Quaternionf>& cache) {
    // Stepping some components of a rotation alone would not give a rotation
    // between the two keys: the whole value holds.
    if (!AnyStepped<Quaternionf, 4>(l, r)) return;
    cache.coeff[0] = cache.coeff[1] = cache.coeff[2] = Zero<Quaternionf>();
    cache.coeff[3] = l.value;
}

int32_t WrapModeToCurveInfinity(int wrapMode) {
    switch (wrapMode) {
        case 2: return kCurveInfinityRepeat;
        case 4: return kCurveInfinityPingPong;
        default: return kCurveInfinityClamp;
    }
}

template <class T>
AnimationCurveTpl<T>::AnimationCurveTpl() : m_PreInfinity(kCurveInfinityClamp), m_PostInfinity(kCurveInfinityClamp) {
    InvalidateCache();
}

template <class T>
void AnimationCurveTpl<T>::InvalidateCache() {
    for (CurveCache<T>* cache : {&m_EvaluationCache, &m_ClampCache}) {
        cache->index = 0;
        cache->time = kInfinity;
        cache->timeEnd = -kInfinity;
        for (T& c : cache->coeff) c = Zero<T>();
    }
}

template <class T>
std::pair<float, float> AnimationCurveTpl<T>::GetRange() const {
    if (m_Curve.empty()) return {kInfinity, -kInfinity};
    return {m_Curve[0].time, m_Curve.back().time};
}

template <class T>
void AnimationCurveTpl<T>::SetConstantCache(CurveCache<T>& cache, float start, float end, const T& value) const {
    cache.time = start;
    cache.timeEnd = end;
    cache.coeff[0] = cache.coeff[1] = cache.coeff[2] = Zero<T>();
    cache.coeff[3] = value;
}

template <class T>
float AnimationCurveTpl<T>::Evaluate(float time)
    requires std::is_same_v<T, float>
{
    if (m_EvaluationCache.time <= time && time < m_EvaluationCache.timeEnd)
        return EvaluateCache(m_EvaluationCache, time);

    const int count = GetKeyCount();
    if (count == 0) return 0.0f;
    if (count == 1) return m_Curve[0].value;

    const float begin = m_Curve[0].time;
    const float end = m_Curve.back().time;
    if (time >= end) {
        switch (m_PostInfinity) {
            case kCurveInfinityClamp:
                SetConstantCache(m_EvaluationCache, end, kInfinity, m_Curve.back().value);
                return m_EvaluationCache.coeff[3];
            case kCurveInfinityRepeat: return EvaluateRepeat(time, begin, end);
            default: return EvaluatePingPong(time);  // any other held value too
        }
    }
    if (time < begin) {
        switch (m_PreInfinity) {
            case kCurveInfinityClamp:
                // One cache covers the thousand seconds before the first key.
                SetConstantCache(m_EvaluationCache, time - 1000.0f, begin, m_Curve[0].value);
                return m_EvaluationCache.coeff[3];
            case kCurveInfinityRepeat: return EvaluateRepeat(time, begin, end);
            default: return EvaluatePingPong(time);
        }
    }

    int left, right;
    FindSegment(time, m_EvaluationCache.index, left, right);
    FillSegmentCache(left, right, 0.0f, m_EvaluationCache);
    return EvaluateCache(m_EvaluationCache, time);
}

template <class T>
float AnimationCurveTpl<T>::EvaluateRepeat(float time, float begin, float end)
    requires std::is_same_v<T, float>
{
    const float length = end - begin;
    const float wrapped = begin + ((time - begin) - length * std::floor((time - begin) / length));
    int left, right;
    FindSegment(wrapped, m_EvaluationCache.index, left, right);
    // The cache covers the repetition of the segment that holds time.
    FillSegmentCache(left, right, time - wrapped, m_EvaluationCache);
    return EvaluateCache(m_EvaluationCache, time);
}

template <class T>
float AnimationCurveTpl<T>::EvaluatePingPong(float time) const
    requires std::is_same_v<T, float>
{
    const float wrapped = WrapTime(time);
    int left, right;
    FindSegment(wrapped, m_EvaluationCache.index, left, right);
    const Keyframe& l = m_Curve[left];
    const Keyframe& r = m_Curve[right];

    // Hermite form evaluated directly: the segment runs backwards every other
    // repetition, so a shifted cache would not describe it.
    const float dx = r.time - l.time;
    const float s = dx != 0.0f ? (wrapped - l.time) / dx : 0.0f;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float m0 = l.outSlope;
    const float m1 = r.inSlope;
    float value = l.value * (2.0f * s3 - 3.0f * s2 + 1.0f) + dx * m0 * (s3 - 2.0f * s2 + s) +
                  r.value * (3.0f * s2 - 2.0f * s3) + dx * m1 * (s3 - s2);
    HandleSteppedValue(l, r, value);
    return value;
}

template <class T>
T AnimationCurveTpl<T>::EvaluateClamp(float time) {
    CurveCache<T>& cache = m_ClampCache;
    if (cache.time <= time && time < cache.timeEnd) return EvaluateCache(cache, time);
    if (m_Curve.empty()) return Zero<T>();

    if (time > m_Curve.back().time) {
        SetConstantCache(cache, m_Curve.back().time, kInfinity, m_Curve.back().value);
    } else if (time < m_Curve[0].time) {
        SetConstantCache(cache, time - 1000.0f, m_Curve[0].time, m_Curve[0].value);
    } else {
        int left, right;
        FindSegment(time, cache.index, left, right);
        FillSegmentCache(left, right, 0.0f, cache);
    }
    return EvaluateCache(cache, time);
}

template <class T>
int AnimationCurveTpl<T>::AddKey(const KeyframeType& key) {
    auto it = std::lower_bound(m_Curve.begin(), m_Curve.end(), key.time,
                               [](const KeyframeType& k, float t) { return k.time < t; });
    if (it != m_Curve.end() && it->time == key.time) return -1;
    const int index = int(it - m_Curve.begin());
    m_Curve.push_back(key);
    std::rotate(m_Curve.begin() + index, m_Curve.end() - 1, m_Curve.end());
    InvalidateCache();
    return index;
}

template <class T>
void AnimationCurveTpl<T>::RemoveKeys(int first, int last) {
    const int count = GetKeyCount();
    first = std::clamp(first, 0, count);
    last = std::clamp(last, first, count);
    std::move(m_Curve.begin() + last, m_Curve.end(), m_Curve.begin() + first);
    m_Curve.Resize(typename KeyArray::size_type(count - (last - first)));
    InvalidateCache();
}

template <class T>
void AnimationCurveTpl<T>::Assign(const KeyframeType* begin, const KeyframeType* end) {
    m_Curve.Clear();
    m_Curve.Reserve(typename KeyArray::size_type(end - begin));
    for (const KeyframeType* key = begin; key != end; ++key) m_Curve.push_back(*key);
    InvalidateCache();
}

template <class T>
int AnimationCurveTpl<T>::FindSegmentIndex(float time) const {
    const int count = GetKeyCount();
    if (count == 0 || time <= m_Curve[0].time || time >= m_Curve.back().time) return -1;
    auto it = std::lower_bound(m_Curve.begin(), m_Curve.end(), time,
                               [](const KeyframeType& k, float t) { return k.time < t; });
    return std::clamp(int(it - m_Curve.begin()) - 1, 0, count - 2);
}

template <class T>
void AnimationCurveTpl<T>::FindSegment(float time, int hint, int& outLeft, int& outRight) const {
    const int count = GetKeyCount();
    int i = std::clamp(hint, 0, std::max(count - 1, 0));
    if (count == 0) {
        outLeft = outRight = 0;
        return;
    }

    if (time > m_Curve[i].time) {
        // Later than the hint: at most three neighbours forward.
        for (int j = 0; j < 3; ++j) {
            if (i + j + 1 < count && time < m_Curve[i + j + 1].time) {
                outLeft = i + j;
                outRight = std::min(count - 1, i + j + 1);
                return;
            }
        }
    } else {
        for (int j = 0; j < 3; ++j, --i) {
            if (i >= 0 && !(time < m_Curve[i].time)) {
                outLeft = i;
                outRight = std::min(count - 1, i + 1);
                return;
            }
        }
    }

    auto it = std::upper_bound(m_Curve.begin(), m_Curve.end(), time,
                               [](float t, const KeyframeType& k) { return t < k.time; });
    // A time before the first key (rounding of a wrapped time) takes the
    // first segment rather than a key that does not exist.
    outLeft = std::max(int(it - m_Curve.begin()) - 1, 0);
    outRight = std::min(outLeft + 1, count - 1);
}

template <class T>
void AnimationCurveTpl<T>::FillSegmentCache(int left, int right, float timeOffset, CurveCache<T>& cache) const {
    const KeyframeType& l = m_Curve[left];
    const KeyframeType& r = m_Curve[right];
    cache.index = left;
    cache.time = l.time + timeOffset;
    cache.timeEnd = r.time + timeOffset;

    const float dx = std::max(r.time - l.time, 0.0001f);
    const T dy = r.value - l.value;
    const T m0 = l.outSlope;
    const T m1 = r.inSlope;
    const float dx2 = dx * dx;
    const float dx3 = dx2 * dx;
    cache.coeff[0] = (dx * m0 + dx * m1 - 2.0f * dy) / dx3;
    cache.coeff[1] = (3.0f * dy - 2.0f * dx * m0 - dx * m1) / dx2;
    cache.coeff[2] = m0;
    cache.coeff[3] = l.value;
    HandleSteppedCache(l, r, cache);
}

template <class T>
float AnimationCurveTpl<T>::WrapTime(float time) const {
    if (m_Curve.empty()) return time;
    const float begin = m_Curve[0].time;
    const float end = m_Curve.back().time;
    int32_t mode;
    if (time < begin)
        mode = m_PreInfinity;
    else if (time > end)
        mode = m_PostInfinity;
    else
        return time;

    const float length = end - begin;
    if (length <= 0.0f) return begin;  // a single key: every time maps onto it
    switch (mode) {
        case kCurveInfinityClamp: return time < begin ? begin : end;
        case kCurveInfinityRepeat: return begin + ((time - begin) - length * std::floor((time - begin) / length));
        default: {
            const float x = time - begin;
            const float r = x - 2.0f * length * std::floor(x / (2.0f * length)) - length;
            return begin + (length - std::fabs(r));
        }
    }
}

template <class T>
void AnimationCurveTpl<T>::SetPreInfinity(int wrapMode) {
    m_PreInfinity = WrapModeToCurveInfinity(wrapMode);
    InvalidateCache();
}

template <class T>
void AnimationCurveTpl<T>::SetPostInfinity(int wrapMode) {
    m_PostInfinity = WrapModeToCurveInfinity(wrapMode);
    InvalidateCache();
}

template <class T>
void AnimationCurveTpl<T>::ScaleTime(float factor)
    requires std::is_same_v<T, float>
{
    for (KeyframeType& key : m_Curve) {
        key.time *= factor;
        key.inSlope /= factor;
        key.outSlope /= factor;
    }
    InvalidateCache();
}

template struct KeyframeTpl<float>;
template struct KeyframeTpl<Vector3f>;
template struct KeyframeTpl<Quaternionf>;
template class AnimationCurveTpl<float>;

// The vector and rotation curves are instantiated member by member: clang 14
// instantiates the float-only members of a whole-class instantiation as well,
// constraints notwithstanding.
#define ORVAN_INSTANTIATE_CURVE_MEMBERS(T)                                                               \
    template AnimationCurveTpl<T>::AnimationCurveTpl();                                                 \
    template void AnimationCurveTpl<T>::InvalidateCache();                                              \
    template std::pair<float, float> AnimationCurveTpl<T>::GetRange() const;                            \
    template T AnimationCurveTpl<T>::EvaluateClamp(float);                                              \
    template int AnimationCurveTpl<T>::AddKey(const KeyframeType&);                                     \
    template void AnimationCurveTpl<T>::RemoveKeys(int, int);                                           \
    template void AnimationCurveTpl<T>::Assign(const KeyframeType*, const KeyframeType*);               \
    template int AnimationCurveTpl<T>::FindSegmentIndex(float) const;                                   \
    template void AnimationCurveTpl<T>::FindSegment(float, int, int&, int&) const;                      \
    template void AnimationCurveTpl<T>::FillSegmentCache(int, int, float, CurveCache<T>&) const;        \
    template float AnimationCurveTpl<T>::WrapTime(float) const;                                         \
    template void AnimationCurveTpl<T>::SetPreInfinity(int);                                            \
    template void AnimationCurveTpl<T>::SetPostInfinity(int);                                           \
    template void AnimationCurveTpl<T>::SetConstantCache(CurveCache<T>&, float, float, const T&) const;
ORVAN_INSTANTIATE_CURVE_MEMBERS(Vector3f)
ORVAN_INSTANTIATE_CURVE_MEMBERS(Quaternionf)
#undef ORVAN_INSTANTIATE_CURVE_MEMBERS
