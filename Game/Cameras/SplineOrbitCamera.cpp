#include "Game/Cameras/SplineOrbitCamera.h"

#include <cmath>

#include "Game/Hero/CharacterSplineTracker.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::Transform;
using OrvanEngine::Vector3;

Vector3 OrbitOffset(float angle, float distance, float height) {
    const float radians = angle * 0.017453292f;
    return Vector3(std::sin(radians) * distance, height, std::cos(radians) * distance);
}

void SplineOrbitCamera::Start() {
    cameraName = sr::Str(CameraNames::SplineOrbit);
    stepHandler = PlayerCharacter::NotifierDelegate::FromMethod(sr::Ref<SplineOrbitCamera>(this),
                                                                &SplineOrbitCamera::OnHeroStep);
    PlayerCharacter::add_Notifier(stepHandler);
}

void SplineOrbitCamera::OnHeroStep(TrackingSample step) {
    if (tracker != nullptr && step.time >= 0) tracker->Advance(step.time);
}

void SplineOrbitCamera::OnActivated(Vector3) {
    const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker();
    const sr::Ref<Transform> model = PlayerCharacter::get_ModelTransform();
    if (hero == nullptr || hero->get_Tracker() == nullptr || model == nullptr) return;
    tracker = sr::New<SplineTracker>(hero->get_Tracker());
    if (const sr::Ref<Spline> spline = hero->get_CurrentSpline(); spline != nullptr)
        tracker->PlaceAtNearest(spline, model->get_position(), tracker->get_Speed());
    lookAt = model->get_position();
}

void SplineOrbitCamera::LateUpdate() {
    const sr::Ref<Transform> model = PlayerCharacter::get_ModelTransform();
    if (model == nullptr || tracker == nullptr) return;
    const TransformPose pose = tracker->ComputePose();
    const Vector3 target = model->get_position() + (pose.rotation * Vector3(0, 0, 1)) * lookAhead +
                           Vector3::get_up() * lookHeight;
    const Vector3 offset = model->TransformDirection(OrbitOffset(orbitAngle, orbitDistance, orbitHeight));
    const sr::Ref<Transform> transform = get_transform();
    transform->set_position(pose.position + offset);
    lookAt = Vector3::SmoothDamp(lookAt, target, lookVelocity, lookSmoothTime);
    transform->LookAt(lookAt, Vector3::get_up());
}

}  // namespace Game
