#include "Game/Cameras/StandardScripts/AxisRotationLimit.h"

#include "ScriptAPI/Vector3.h"

namespace Game {

using OrvanEngine::Quaternion;
using OrvanEngine::Vector3;

float AxisRotationLimit::AngleOf(Vector3 euler) const {
    switch (limitAxis) {
        case LimitAxis::Y: return euler.y;
        case LimitAxis::Z: return euler.z;
        default: return euler.x;
    }
}

void AxisRotationLimit::Start() {
    ownTransform = get_transform();
    axisVector = limitAxis == LimitAxis::Y ? Vector3::get_up()
                 : limitAxis == LimitAxis::Z ? Vector3::get_forward()
                                             : Vector3::get_right();
    const Quaternion start = Quaternion::AngleAxis(AngleOf(ownTransform->get_localEulerAngles()), axisVector);
    lowerLimitRotation = start * Quaternion::AngleAxis(minimumAngle, axisVector);
    upperLimitRotation = start * Quaternion::AngleAxis(maximumAngle, axisVector);
    angleRange = maximumAngle - minimumAngle;
}

void AxisRotationLimit::Limit() {
    Vector3 euler = ownTransform->get_localEulerAngles();
    const Quaternion now = Quaternion::AngleAxis(AngleOf(euler), axisVector);
    const float a = Quaternion::Angle(now, lowerLimitRotation), b = Quaternion::Angle(now, upperLimitRotation);
    if (a <= angleRange && b <= angleRange) return;
    const float limit = AngleOf((a <= b ? lowerLimitRotation : upperLimitRotation).get_eulerAngles());
    if (limitAxis == LimitAxis::Y)
        euler.y = limit;
    else if (limitAxis == LimitAxis::Z)
        euler.z = limit;
    else
        euler.x = limit;
    ownTransform->set_localEulerAngles(euler);
}

}  // namespace Game
