#include "Game/Track/MotionProfile.h"

#include <algorithm>

namespace Game {

float CurveProfile::LastKeyTime(const sr::Ref<OrvanEngine::AnimationCurve>& curve) {
    const int32_t count = curve != nullptr ? curve->get_length() : 0;
    return count > 0 ? (*curve->GetKeys())[count - 1].get_time() : 0.f;
}

float ArcProfile::Evaluate(float t) {
    if (ArcDuration <= 0) return 0;
    float u = std::clamp(t / ArcDuration, 0.f, 1.f);
    float d = 2 * u - 1;
    return Height * (1 - d * d);
}

float ScaledProfile::Evaluate(float t) {
    float u = ScaledDuration > 0 ? std::clamp(t / ScaledDuration, 0.f, 1.f) : 0.f;
    return Inner->Evaluate(u * Inner->get_Duration());
}

}  // namespace Game
