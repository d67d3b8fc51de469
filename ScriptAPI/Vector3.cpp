#include "ScriptAPI/Vector3.h"

#include "Platform/ScriptRuntime/Format.h"
#include "ScriptAPI/InternalCalls.h"
#include "ScriptAPI/StringUtil.h"
#include "ScriptAPI/Time.h"

namespace OrvanEngine {

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) { return InternalCalls::Vector3_Slerp(&a, &b, t); }

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 delta = target - current;
    float m = std::sqrt((delta.x * delta.x + delta.y * delta.y) + delta.z * delta.z);
    if (m <= maxDistanceDelta || m == 0.0f) return target;
    return {current.x + delta.x / m * maxDistanceDelta, current.y + delta.y / m * maxDistanceDelta,
            current.z + delta.z / m * maxDistanceDelta};
}

Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength) {
    if (vector.get_sqrMagnitude() > maxLength * maxLength) return vector.get_normalized() * maxLength;
    return vector;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    smoothTime = Mathf::Max(detail::FloatFromBits(0x38D1B717u), smoothTime);  // 0.0001; NaN stays NaN
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float k = 1.0f / (((x + 1.0f) + x * (x * detail::FloatFromBits(0x3EF5C28Fu))) +
                      x * (x * (x * detail::FloatFromBits(0x3E70A3D7u))));
    Vector3 change = ClampMagnitude(current - target, smoothTime * maxSpeed);
    Vector3 goal = current - change;
    Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = k * (currentVelocity - omega * temp);
    Vector3 output = goal + k * (change + temp);
    // The overshoot test measures against the target passed in, not the goal.
    if (Dot(target - current, output - target) > 0.0f) {
        output = target;
        currentVelocity = (target - target) / deltaTime;
    }
    return output;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, Mathf::Infinity, Time::get_deltaTime());
}

sr::Ref<System::String> Vector3::ToString() const {
    return StringUtil::Format(Texts::kVector3Format, {sr::Box(x), sr::Box(y), sr::Box(z)});
}

sr::Ref<System::String> Vector3::ToString(const sr::Ref<System::String>& format) const {
    std::string f = sr::ToUtf8(format.get());
    return StringUtil::Format(Texts::kVector3FormatOf, {sr::Str(sr::FormatFloat(x, f)), sr::Str(sr::FormatFloat(y, f)),
                                                        sr::Str(sr::FormatFloat(z, f))});
}

}  // namespace OrvanEngine
