#include "Runtime/Core/Math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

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

// Per-component access for the three value types.
template <class T>
constexpr int kComponentCount = 1;
template <>
constexpr int kComponentCount<Vector3f> = 3;
template <>
constexpr int kComponentCount<Quaternionf> = 4;

inline float& Component(float& value, int) { return value; }
inline float Component(const float& value, int) { return value; }
inline float& Component(Vector3f& value, int i) { return value[i]; }
inline float Component(const Vector3f& value, int i) { return value[i]; }
inline float& Component(Quaternionf& value, int i) { return value[i]; }
inline float Component(const Quaternionf& value, int i) { return value[i]; }

}  // namespace

// The stepped-value rule of each value type.
static void HandleSteppedValueOf(const Keyframe& l, const Keyframe& r, float& value) { HandleSteppedValue(l, r, value); }
static void HandleSteppedValueOf(const Vector3Keyframe& l, const Vector3Keyframe& r, Vector3f& value) {
    HandleSteppedValueVector3(l, r, value);
}
static void HandleSteppedValueOf(const QuaternionKeyframe& l, const QuaternionKeyframe& r, Quaternionf& value) {
    HandleSteppedValueQuaternion(l, r, value);
}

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
T AnimationCurveTpl<T>::Evaluate(float time) {
    if (m_EvaluationCache.time <= time && time < m_EvaluationCache.timeEnd)
        return EvaluateCache(m_EvaluationCache, time);

    const int count = GetKeyCount();
    if (count == 0) return Zero<T>();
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
T AnimationCurveTpl<T>::EvaluateRepeat(float time, float begin, float end) {
    const float length = end - begin;
    const float wrapped = begin + ((time - begin) - length * std::floor((time - begin) / length));
    int left, right;
    FindSegment(wrapped, m_EvaluationCache.index, left, right);
    // The cache covers the repetition of the segment that holds time.
    FillSegmentCache(left, right, time - wrapped, m_EvaluationCache);
    return EvaluateCache(m_EvaluationCache, time);
}

template <class T>
T AnimationCurveTpl<T>::EvaluatePingPong(float time) const {
    const float wrapped = WrapTime(time);
    int left, right;
    FindSegment(wrapped, m_EvaluationCache.index, left, right);
    const KeyframeType& l = m_Curve[left];
    const KeyframeType& r = m_Curve[right];

    // Hermite form evaluated directly: the segment runs backwards every other
    // repetition, so a shifted cache would not describe it.
    const float dx = r.time - l.time;
    const float s = dx != 0.0f ? (wrapped - l.time) / dx : 0.0f;
    const float s2 = s * s;
    const float s3 = s2 * s;
    T value = (2.0f * s3 - 3.0f * s2 + 1.0f) * l.value + (dx * (s3 - 2.0f * s2 + s)) * l.outSlope +
              (3.0f * s2 - 2.0f * s3) * r.value + (dx * (s3 - s2)) * r.inSlope;
    HandleSteppedValueOf(l, r, value);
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
void AnimationCurveTpl<T>::RemoveKey(int index) {
    if (index < 0 || index >= GetKeyCount()) return;
    RemoveKeys(index, index + 1);
}

template <class T>
int AnimationCurveTpl<T>::MoveKey(int index, const KeyframeType& key) {
    if (index < 0 || index >= GetKeyCount()) return -1;
    const float oldTime = m_Curve[index].time;
    RemoveKey(index);

    KeyframeType moved = key;
    const int count = GetKeyCount();
    const int c = FindIndex(key.time);
    if (c >= 0) {
        auto near = [&](int i) { return i >= 0 && i < count && std::fabs(m_Curve[i].time - key.time) < 1e-5f; };
        if (near(c - 1) || near(c) || near(c + 1) || near(count - 1)) moved.time = oldTime;
    }
    // The old time is free again, so a key that takes it back is inserted.
    return AddKey(moved);
}

template <class T>
int AnimationCurveTpl<T>::FindIndex(float time) const {
    const int count = GetKeyCount();
    if (count == 0) return -1;
    auto it = std::upper_bound(m_Curve.begin(), m_Curve.end(), time,
                               [](float t, const KeyframeType& k) { return t < k.time; });
    return std::clamp(int(it - m_Curve.begin()) - 1, 0, count - 1);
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

namespace {

// A key at time x on the segment (k0, k1), cubic Hermite per component; the
// neighbour's value with zero slopes when x lies beyond the segment.
template <class T>
KeyframeTpl<T> InterpolateKey(const KeyframeTpl<T>& k0, const KeyframeTpl<T>& k1, float x) {
    const float dt = k1.time - k0.time;
    const float u = dt != 0.0f ? (x - k0.time) / dt : 0.0f;
    if (u < -1e-5f) return KeyframeTpl<T>(x, k0.value);
    if (u > 1.00001f) return KeyframeTpl<T>(x, k1.value);

    const float u2 = u * u;
    const float u3 = u2 * u;
    const float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    const float d00 = 6 * u2 - 6 * u, d10 = 3 * u2 - 4 * u + 1, d01 = -6 * u2 + 6 * u, d11 = 3 * u2 - 2 * u;
    KeyframeTpl<T> key(x, k0.value);
    for (int i = 0; i < kComponentCount<T>; ++i) {
        const float v0 = Component(k0.value, i), v1 = Component(k1.value, i);
        const float m0 = Component(k0.outSlope, i), m1 = Component(k1.inSlope, i);
        float value, slope;
        if (IsStepSlope(m0) || IsStepSlope(m1)) {
            value = v0;
            slope = kInfinity;
        } else {
            value = h00 * v0 + h10 * dt * m0 + h01 * v1 + h11 * dt * m1;
            slope = dt <= 1.7453293e-7f ? 5729578.0f : (d00 * v0 + d10 * dt * m0 + d01 * v1 + d11 * dt * m1) / dt;
        }
        Component(key.value, i) = value;
        Component(key.inSlope, i) = slope;
        Component(key.outSlope, i) = slope;
    }
    return key;
}

// The key whose time is nearest to time: the first key not before it or the
// one before that; the last key when every key is earlier.
template <class T>
int NearestKey(const typename AnimationCurveTpl<T>::KeyArray& keys, float time) {
    auto it = std::lower_bound(keys.begin(), keys.end(), time,
                               [](const KeyframeTpl<T>& k, float t) { return k.time < t; });
    const int count = int(keys.size());
    int i = int(it - keys.begin());
    if (i >= count) return count - 1;
    if (i > 0 && std::fabs(keys[i - 1].time - time) < std::fabs(keys[i].time - time)) --i;
    return i;
}

// The segment (left key index) holding time, for times inside the keys.
template <class T>
int SegmentOf(const typename AnimationCurveTpl<T>::KeyArray& keys, float time) {
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const KeyframeTpl<T>& k) { return t < k.time; });
    return std::clamp(int(it - keys.begin()) - 1, 0, int(keys.size()) - 2);
}

template <class T>
float Dot(const T& a, const T& b) {
    float sum = 0.0f;
    for (int i = 0; i < kComponentCount<T>; ++i) sum += Component(a, i) * Component(b, i);
    return sum;
}

}  // namespace

template <class T>
bool ExtractCurveRange(const AnimationCurveTpl<T>& curve, float start, float end, AnimationCurveTpl<T>& out) {
    const auto& keys = curve.GetKeys();
    const int count = int(keys.size());
    if (count < 2) return false;
    const float first = keys[0].time, last = keys[count - 1].time;
    const float s = std::clamp(start, first, last);
    const float e = std::clamp(end, first, last);
    if (std::fabs(s - e) < 0.001f) return false;

    int i = NearestKey<T>(keys, s);
    int j = NearestKey<T>(keys, e);
    std::vector<KeyframeTpl<T>> cut;
    if (std::fabs(keys[i].time - s) < 0.001f) {
        cut.push_back(keys[i]);
        ++i;
    } else {
        const int seg = SegmentOf<T>(keys, s);
        cut.push_back(InterpolateKey(keys[seg], keys[seg + 1], s));
        if (s > keys[i].time) ++i;
    }
    KeyframeTpl<T> lastKey;
    if (std::fabs(keys[j].time - e) < 0.001f) {
        lastKey = keys[j];
    } else {
        const int seg = SegmentOf<T>(keys, e);
        lastKey = InterpolateKey(keys[seg], keys[seg + 1], e);
        if (e > keys[j].time) ++j;
    }
    for (int k = i; k < j; ++k) cut.push_back(keys[k]);
    cut.push_back(lastKey);
    for (KeyframeTpl<T>& key : cut) key.time -= start;
    out.Assign(cut.data(), cut.data() + cut.size());
    return true;
}

template <class T>
void AddLoopFrame(AnimationCurveTpl<T>& curve, float time) {
    if (curve.GetKeyCount() < 2) return;
    const KeyframeTpl<T> first = curve.GetKey(0);
    curve.AddKey(KeyframeTpl<T>(time, first.value, first.outSlope, first.outSlope));

    std::vector<KeyframeTpl<T>> keys(curve.GetKeys().begin(), curve.GetKeys().end());
    const int n = int(keys.size());
    // The curve runs on from its last key into its first: the neighbours
    // across the seam are a period away.
    const float period = keys[n - 1].time - keys[0].time;
    auto smooth = [](const KeyframeTpl<T>& p, float pTime, KeyframeTpl<T>& k, float kTime, const KeyframeTpl<T>& next,
                     float nTime) {
        T slope = Zero<T>();
        for (int c = 0; c < kComponentCount<T>; ++c) {
            const float dp = kTime - pTime, dn = nTime - kTime;
            const float a = dp > 1e-5f ? (Component(k.value, c) - Component(p.value, c)) / dp : 0.0f;
            const float b = dn > 1e-5f ? (Component(next.value, c) - Component(k.value, c)) / dn : 0.0f;
            Component(slope, c) = 0.5f * a + 0.5f * b;
        }
        k.inSlope = slope;
        k.outSlope = slope;
    };
    const KeyframeTpl<T>& before = keys[n - 2];
    const KeyframeTpl<T>& second = keys[1];
    auto smoothFirst = [&] { smooth(before, before.time - period, keys[0], keys[0].time, second, second.time); };
    auto smoothLast = [&] {
        smooth(before, before.time, keys[n - 1], keys[n - 1].time, second, second.time + period);
    };
    smoothFirst();
    smoothLast();
    if constexpr (std::is_same_v<T, Quaternionf>) {
        if (Dot(keys[n - 1].value, before.value) < 0.0f) {
            for (int c = 0; c < 4; ++c) Component(keys[n - 1].value, c) = -Component(keys[n - 1].value, c);
            smoothLast();
        }
    }
    curve.Assign(keys.data(), keys.data() + n);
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
    template T AnimationCurveTpl<T>::Evaluate(float);                                                   \
    template T AnimationCurveTpl<T>::EvaluateRepeat(float, float, float);                               \
    template T AnimationCurveTpl<T>::EvaluatePingPong(float) const;                                     \
    template void AnimationCurveTpl<T>::RemoveKey(int);                                                 \
    template int AnimationCurveTpl<T>::MoveKey(int, const KeyframeType&);                               \
    template int AnimationCurveTpl<T>::FindIndex(float) const;                                          \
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

#define ORVAN_INSTANTIATE_CURVE_RANGE(T)                                                                 \
    template bool ExtractCurveRange(const AnimationCurveTpl<T>&, float, float, AnimationCurveTpl<T>&); \
    template void AddLoopFrame(AnimationCurveTpl<T>&, float);
ORVAN_INSTANTIATE_CURVE_RANGE(float)
ORVAN_INSTANTIATE_CURVE_RANGE(Vector3f)
ORVAN_INSTANTIATE_CURVE_RANGE(Quaternionf)
#undef ORVAN_INSTANTIATE_CURVE_RANGE
