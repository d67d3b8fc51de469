#include "Game/Track/DistanceTV.h"

#include <string>

#include "Game/Track/MotionProfile.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::Vector3;

void DistanceTV::OnSpawned(const sr::Ref<ReleaseHandler>& handler, const sr::Ref<System::Object>& context,
                           const sr::Ref<System::Object>& source) {
    SpawnableObject::OnSpawned(handler, context, source);
    const sr::Ref<OrvanEngine::Transform> transform = get_transform();
    transform->set_position(transform->get_position() + transform->get_forward() * kForwardShift);
    StartCoroutine(DistanceBobTask());
}

void DistanceTV::SetDistance(int32_t value) {
    if (Label != nullptr) Label->set_text(sr::Str(std::to_string(value) + std::string(DistanceSuffix)));
}

sr::Coro DistanceTV::DistanceBobTask() {
    const float length = CurveProfile::LastKeyTime(BobCurve);
    float t = OrvanEngine::Random::get_value() * length;
    const sr::Ref<OrvanEngine::Transform> transform = get_transform();
    const Vector3 start = transform->get_localPosition();
    for (;;) {
        t += OrvanEngine::Time::get_deltaTime() * kBobSpeed;
        if (t > 2.f * length) t -= 2.f * length;
        const float offset = BobCurve != nullptr ? BobCurve->Evaluate(t) : 0.f;
        transform->set_localPosition(start + Vector3(0, 1, 0) * offset);
        co_yield nullptr;
    }
}

}  // namespace Game
