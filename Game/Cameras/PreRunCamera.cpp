#include "Game/Cameras/PreRunCamera.h"

#include "Game/Cameras/CameraManager.h"
#include "Game/Cameras/MainCamera.h"
#include "Game/Cameras/SpringCameras.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Track/Spline.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::Transform;
using OrvanEngine::Vector3;

namespace {

// The hero's model is mirrored to the other side while its x scale is
// negative.
bool HeroMirrored() {
    const sr::Ref<Transform> model = PlayerCharacter::get_ModelTransform();
    return model != nullptr && model->get_localScale().x < 0;
}

}  // namespace

void PreRunCamera::Start() {
    cameraName = sr::Str(CameraNames::PreRun);
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::GameFlowStateChanged>(self);
    EventBus::Listen<Events::HeroPaceChanged>(self);
    Park();
}

void PreRunCamera::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void PreRunCamera::OnGameFlowStateChanged(GameFlowState state) {
    if (state == GameFlowState::Paused) return;
    if (renderCamera == nullptr)
        if (const sr::Ref<MainCamera> rig = CameraManager::get_Rig(); rig != nullptr)
            renderCamera = rig->GetComponentInChildren<OrvanEngine::Camera>();
    Park();
}

void PreRunCamera::Park() {
    const sr::Ref<Transform> transform = get_transform();
    if (renderCamera == nullptr) {
        lookAt = Vector3::get_zero();
    } else {
        const sr::Ref<Transform> lens = renderCamera->get_transform();
        if (capturedNearClip == 0) {
            capturedNearClip = renderCamera->get_nearClipPlane();
            startPosition = lens->get_position();
        }
        transform->set_position(startPosition);
        lookAt = lens->get_position() + lens->get_forward() * 5.f;
    }
    transform->LookAt(lookAt);
}

float PreRunCamera::HeroProgress() {
    const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker();
    const sr::Ref<SplineTracker> tracker = hero != nullptr ? hero->get_Tracker() : nullptr;
    const sr::Ref<Spline> spline = tracker != nullptr ? tracker->get_Spline() : nullptr;
    if (spline == nullptr) return -1.f;
    // A spline of no length has its whole way behind the hero.
    return spline->get_Length() > 0 ? OrvanEngine::Mathf::Clamp01(tracker->get_Distance() / spline->get_Length()) : 1.f;
}

void PreRunCamera::LateUpdate() {
    const sr::Ref<Transform> hero = PlayerCharacter::get_TaggedTransform();
    const float p = HeroProgress();
    if (renderCamera == nullptr || hero == nullptr || p < 0) return;
    const float x = HeroMirrored() ? -CurveOffset(xOffsetCurve, p) : CurveOffset(xOffsetCurve, p);
    const Vector3 at = hero->get_position();
    const sr::Ref<Transform> transform = get_transform();
    transform->set_position(Vector3(at.x + x, CurveOffset(heightCurve, p) * startPosition.y, at.z + CurveOffset(zOffsetCurve, p)));
    lookAt = at + hero->get_forward() * CurveOffset(lookAheadCurve, p) + hero->get_up() * CurveOffset(lookUpCurve, p);
    if (const sr::Ref<CameraLens> lens = GetComponent<CameraLens>(); lens != nullptr) {
        lens->set_fieldOfView(CurveOffset(fieldOfViewCurve, p));
        lens->set_nearClip(CurveOffset(nearClipCurve, p) * capturedNearClip);
    }
    transform->LookAt(lookAt);
}

}  // namespace Game
