#include "ScriptAPI/Quaternion.h"

#include "ScriptAPI/InternalCalls.h"
#include "ScriptAPI/StringUtil.h"

namespace OrvanEngine {

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    return InternalCalls::Quaternion_LookRotation(&forward, &upwards);
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return UnclampedSlerp(from, to, Mathf::Min(maxDegreesDelta / angle, 1.0f));
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) { return InternalCalls::Quaternion_AngleAxis(angle, &axis); }

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return InternalCalls::Quaternion_Slerp(&a, &b, t); }

Quaternion Quaternion::UnclampedSlerp(Quaternion a, Quaternion b, float t) {
    return InternalCalls::Quaternion_UnclampedSlerp(&a, &b, t);
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return InternalCalls::Quaternion_Lerp(&a, &b, t); }

Quaternion Quaternion::Inverse(Quaternion rotation) { return InternalCalls::Quaternion_Inverse(&rotation); }

Vector3 Quaternion::Internal_ToEulerRad(Quaternion rotation) { return InternalCalls::Quaternion_ToEulerRad(&rotation); }

Quaternion Quaternion::Internal_FromEulerRad(Vector3 euler) { return InternalCalls::Quaternion_FromEulerRad(&euler); }

sr::Ref<System::String> Quaternion::ToString() const {
    return StringUtil::Format(Texts::kVector4Format, {sr::Box(x), sr::Box(y), sr::Box(z), sr::Box(w)});
}

}  // namespace OrvanEngine
