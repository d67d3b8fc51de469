#include "ScriptAPI/Mathf.h"

#include "ScriptAPI/InternalCalls.h"
#include "ScriptAPI/Time.h"

namespace OrvanEngine {

namespace {

template<class T, class Range, class Better>
T Pick(const Range& values, Better better) {
    auto it = std::begin(values), end = std::end(values);
    if (it == end) return T(0);
    T result = *it;
    for (++it; it != end; ++it)
        if (better(*it, result)) result = *it;
    return result;
}

template<class T>
const sr::Array<T>& NonNull(const sr::Ref<sr::Array<T>>& values) {
    return *values;  // null throws NullReferenceException
}

}  // namespace

float Mathf::Min(const sr::Ref<sr::Array<float>>& values) {
    return Pick<float>(NonNull(values), [](float e, float r) { return e < r; });
}
int32_t Mathf::Min(const sr::Ref<sr::Array<int32_t>>& values) {
    return Pick<int32_t>(NonNull(values), [](int32_t e, int32_t r) { return e < r; });
}
float Mathf::Max(const sr::Ref<sr::Array<float>>& values) {
    return Pick<float>(NonNull(values), [](float e, float r) { return e > r; });
}
float Mathf::Min(std::initializer_list<float> values) {
    return Pick<float>(values, [](float e, float r) { return e < r; });
}
int32_t Mathf::Min(std::initializer_list<int32_t> values) {
    return Pick<int32_t>(values, [](int32_t e, int32_t r) { return e < r; });
}
float Mathf::Max(std::initializer_list<float> values) {
    return Pick<float>(values, [](float e, float r) { return e > r; });
}

double Mathf::RoundHalfEven(float f) {
    double v = f;
    double whole = std::trunc(v);
    double fraction = v - whole;
    bool even = std::fmod(whole, 2.0) == 0.0;
    if (f >= 0.0f) {
        if (fraction == 0.5) return even ? whole : whole + 1.0;
        return std::floor(v + 0.5);
    }
    if (fraction == -0.5) return even ? whole : whole - 1.0;
    return std::ceil(v - 0.5);
}

float Mathf::InverseLerp(float a, float b, float value) {
    if (a < b) {
        if (value < a) return 0.0f;
        if (value > b) return 1.0f;
        return (value - a) / (b - a);
    }
    if (a > b) {
        if (value < b) return 1.0f;
        if (value > a) return 0.0f;
        return 1.0f - (value - b) / (a - b);
    }
    return 0.0f;
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    float s = t * (t * 3.0f) + t * (t * (t * -2.0f));
    return s * to + (1.0f - s) * from;
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    float d = target - current;
    if (Abs(d) <= maxDelta) return target;
    return current + Sign(d) * maxDelta;
}

float Mathf::DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}

bool Mathf::Approximately(float a, float b) {
    constexpr float kRelative = detail::FloatFromBits(0x358637BDu);  // 1e-6
    constexpr float kFloor = detail::FloatFromBits(0x02000000u);     // 2^-123
    return Abs(b - a) < Max(kRelative * Max(Abs(a), Abs(b)), kFloor);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    smoothTime = Max(detail::FloatFromBits(0x38D1B717u), smoothTime);  // 0.0001; NaN stays NaN
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float k = 1.0f / (((x + 1.0f) + x * (x * detail::FloatFromBits(0x3EF5C28Fu))) +
                      x * (x * (x * detail::FloatFromBits(0x3E70A3D7u))));
    float change = current - target;
    float maxChange = smoothTime * maxSpeed;
    change = Clamp(change, -maxChange, maxChange);
    float goal = current - change;
    float temp = (omega * change + currentVelocity) * deltaTime;
    float output = goal + k * (change + temp);
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        currentVelocity = (target - target) / deltaTime;
    } else {
        currentVelocity = k * (currentVelocity - omega * temp);
    }
    return output;
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, Infinity, Time::get_deltaTime());
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime) {
    return SmoothDampAngle(current, target, currentVelocity, smoothTime, Infinity, Time::get_deltaTime());
}

int32_t Mathf::NextPowerOfTwo(int32_t value) { return InternalCalls::Mathf_NextPowerOfTwo(value); }

}  // namespace OrvanEngine
