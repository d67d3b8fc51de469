#include "Game/Cameras/SpringCameras.h"

#include "Game/Cameras/CameraManager.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Hero/SpringFlightStates.h"
#include "Game/Tutorial/SequenceStep.h"
#include "Game/Tutorial/TutorialSequencer.h"
#include "Game/Framework/EventBus.h"
#include "Game/Utilities/GameUtil.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Transform;
using OrvanEngine::Vector3;

float CurveFactor(const sr::Ref<OrvanEngine::AnimationCurve>& curve, float at) {
    return curve != nullptr && curve->get_length() > 0 ? curve->Evaluate(at) : 1.f;
}

float CurveOffset(const sr::Ref<OrvanEngine::AnimationCurve>& curve, float at) {
    return curve != nullptr && curve->get_length() > 0 ? curve->Evaluate(at) : 0.f;
}

float CurveLength(const sr::Ref<OrvanEngine::AnimationCurve>& curve) {
    if (curve == nullptr || curve->get_length() == 0) return 0.f;
    const sr::Ref<OrvanEngine::AnimationCurve::KeyArray> keys = curve->GetKeys();
    return (*keys)[keys->Length() - 1].get_time();
}

Vector3 NudgeOffset(int32_t direction, float amount, Vector3 up, Vector3 right) {
    switch (direction) {
        case 0: return up * amount;
        case 1: return right * amount;
        case 2: return up * -amount;
        case 3: return right * -amount;
        default: return Vector3::get_zero();
    }
}

namespace SpringShots {

sr::Ref<Transform> HeroBone(const sr::Ref<System::String>& name) {
    const sr::Ref<PlayerCharacter::TransformMap> parts = PlayerCharacter::get_TransformsByName();
    sr::Ref<Transform> bone;
    if (parts != nullptr && name != nullptr) parts->TryGetValue(name, bone);
    return bone;
}

void RequestRunShot(float seconds) {
    if (const sr::Ref<CameraManager> manager = CameraManager::get_Instance(); manager != nullptr)
        manager->RequestRunCamera(seconds);
}

}  // namespace SpringShots

}  // namespace Game
