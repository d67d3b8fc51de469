#include "Game/Cameras/MainCamera.h"

#include <cstdio>
#include <string>

#include "Game/Cameras/CameraDirector.h"
#include "Game/Cameras/CameraDirectors.h"
#include "Game/Cameras/CameraDirectorSwitcher.h"
#include "Game/Cameras/CameraManager.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Settings/DeviceFeatureTable.h"
#include "Game/Track/TrackServices.h"
#include "Game/Utilities/GameUtil.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/OrvanException.h"
#include "ScriptAPI/QualitySettings.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::Mathf;
using OrvanEngine::Time;
using OrvanEngine::Vector3;

CameraPose BlendPoses(const CameraPose& incoming, const CameraPose& outgoing, float elapsed, float duration) {
    const float t = duration == 0 ? 0.f : Mathf::Clamp01(elapsed / duration);
    const float w = 1 - t;
    return {Vector3::Lerp(incoming.position, outgoing.position, w), Vector3::Lerp(incoming.look, outgoing.look, w),
            Vector3::Lerp(incoming.up, outgoing.up, w), Mathf::Lerp(incoming.fieldOfView, outgoing.fieldOfView, w)};
}

float SpeedWidening(float speed, float baseSpeed, float strength) {
    // No base speed, no widening: the ratio would not be a number.
    if (!(baseSpeed > 0)) return 1.f;
    return Mathf::Clamp(strength * (speed / baseSpeed - 1) + 1, 1.f, 1.1f);
}

namespace {
sr::Ref<CameraLens> LensOf(const sr::Ref<GameCamera>& camera) {
    const sr::Ref<CameraLens> lens = camera->GetComponent<CameraLens>();
    if (lens == nullptr)
        throw sr::Error<OrvanEngine::OrvanException>("the shot " + camera->get_gameObject()->get_name()->ToUtf8() +
                                                     " has no CameraLens");
    return lens;
}

std::string Format(Vector3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return text;
}
}  // namespace

void MainCamera::Start() {
    cameraName = sr::Str(CameraNames::Rig);
    OrvanEngine::Object::DontDestroyOnLoad(sr::Ref<OrvanEngine::Object>(get_gameObject()));
    blendElapsed = 0;
    current = nullptr;
    previous = nullptr;
    const sr::Ref<OrvanEngine::Transform> transform = get_transform();
    lookAt = transform->get_forward() * 100.f;
    up = transform->get_up();
    homePosition = transform->get_position();
    homeRotation = transform->get_rotation();
    // The smoothing starts where the rig stands, not at the origin.
    position = homePosition;
    lookPoint = homePosition + transform->get_forward() * 100.f;
    lensCamera = GetComponentInChildren<OrvanEngine::Camera>();
    if (lensCamera != nullptr) homeFieldOfView = lensCamera->get_fieldOfView();
    if (!DeviceFeatureTable::IsFeatureEnabled(CameraNames::SkyboxFeature))
        OrvanEngine::RenderSettings::set_skybox(fallbackSkybox);
}

void MainCamera::ReturnHome() {
    if (current == nullptr) return;
    // The directors would ask for their last shot again.
    for (const sr::Ref<CameraDirector>& director : *OrvanEngine::Object::FindObjectsOfType<CameraDirector>())
        if (director != nullptr) director->ClearRequest();
    if (previous != nullptr) previous->OnDeactivated();
    current->OnDeactivated();
    current = previous = nullptr;
    const sr::Ref<OrvanEngine::Transform> transform = get_transform();
    transform->set_position(homePosition);
    transform->set_rotation(homeRotation);
    position = homePosition;
    lookAt = lookPoint = homePosition + transform->get_forward() * 100.f;
    up = transform->get_up();
    blendElapsed = blendDuration = 0;
    cutPending = false;
    deathShotAimed = false;
    velocities = SmoothingVelocities();
    measuredVelocity = Vector3::get_zero();
    if (lensCamera != nullptr && homeFieldOfView > 0) lensCamera->set_fieldOfView(homeFieldOfView);
}

void MainCamera::StandAt(Vector3 eye, Vector3 look) {
    const sr::Ref<OrvanEngine::Transform> transform = get_transform();
    transform->set_position(eye);
    if ((look - eye).get_sqrMagnitude() > 0) transform->LookAt(look);
    position = eye;
    lookPoint = (look - eye).get_sqrMagnitude() > 0 ? look : eye + transform->get_forward() * 100.f;
    up = transform->get_up();
    velocities = SmoothingVelocities();
    measuredVelocity = Vector3::get_zero();
}

int32_t MainCamera::CullingMask() { return lensCamera != nullptr ? lensCamera->get_cullingMask() : 0; }

bool MainCamera::IsSplineShotInvolved() const {
    const auto isSplineShot = [](const sr::Ref<GameCamera>& camera) {
        return camera.get() != nullptr && camera->GetClass()->Name() == "SplineCamera";
    };
    return isSplineShot(current) || isSplineShot(previous);
}

void MainCamera::BlendTo(const sr::Ref<GameCamera>& camera, float duration) {
    if (camera.get() == current.get()) return;
    cutPending = false;
    previous = current;
    if (previous != nullptr) {
        previousPositionOffset = position - previous->get_transform()->get_position();
        previousLookOffset = lookPoint - previous->get_LookAt();
    } else {
        previousPositionOffset = Vector3::get_zero();
        previousLookOffset = Vector3::get_zero();
    }
    // The rig keeps its own view through a death shot, which frames the
    // crash when it comes from a shot behind the hero; the fly-through's view
    // passes him sideways and would show the empty deck.
    deathShotAimed = camera != nullptr && camera->IsNamed(CameraNames::DeathCamera) && IsSplineShotInvolved();
    current = camera;
    OrvanEngine::RunSummary::Append(sr::Str(CameraNames::ShotsSummaryKey),
                                    sr::Str("frame=" + std::to_string(Time::get_frameCount()) + " " +
                                            (camera != nullptr ? camera->Name() : std::string("none"))));
    if (camera != nullptr) camera->OnActivated(previousLookOffset);
    blendElapsed = 0;
    blendDuration = duration;
    velocities.positionVelocity = measuredVelocity;
}

void MainCamera::CutTo(const sr::Ref<GameCamera>& camera) {
    if (camera == nullptr || camera.get() == current.get()) return;
    BlendTo(camera, 0);
    cutPending = true;
}

CameraPose MainCamera::PoseOf(const sr::Ref<GameCamera>& camera, bool outgoing) const {
    const sr::Ref<OrvanEngine::Transform> transform = camera->get_transform();
    CameraPose pose{transform->get_position(), camera->get_LookAt(), transform->get_up(),
                    LensOf(camera)->get_fieldOfView()};
    if (outgoing) {
        pose.position = pose.position + previousPositionOffset;
        pose.look = pose.look + previousLookOffset;
    }
    return pose;
}

void MainCamera::LateUpdate() {
    const int32_t state = static_cast<int32_t>(GameFlowManager::get_CurrentState());
    if (state != lastFlowState && state == static_cast<int32_t>(GameFlowState::Menu)) ReturnHome();
    lastFlowState = state;
    if (current == nullptr) return;
    if (current->IsNamed(CameraNames::DeathCamera)) {
        const sr::Ref<OrvanEngine::Transform> transform = get_transform();
        transform->set_position(
            Vector3::Lerp(transform->get_position(), current->get_transform()->get_position(), 0.5f));
        const sr::Ref<OrvanEngine::Transform> hero = PlayerCharacter::get_TaggedTransform();
        if (deathShotAimed && hero != nullptr)
            transform->LookAt(hero->get_position() + Vector3::get_up(), Vector3::get_up());
        return;
    }
    UpdatePose();
    Apply();
    Report();
}

void MainCamera::UpdatePose() {
    const float dt = Time::get_deltaTime();
    const sr::Ref<CameraLens> lens = LensOf(current);
    CameraPose target = PoseOf(current, false);
    if (shiftPending) {
        target.position = target.position + shift;
        target.look = target.look + shift;
        shiftPending = false;
    }
    if (cutPending && previous != nullptr) {
        previous->OnDeactivated();
        previous = nullptr;
    }
    if (previous != nullptr) {
        blendElapsed += dt;
        target = BlendPoses(target, PoseOf(previous, true), blendElapsed, blendDuration);
        if (blendElapsed > blendDuration) {
            previous->OnDeactivated();
            previous = nullptr;
        }
    }
    if (cutPending) {
        // The shot's pose at once: the smoothing starts again from rest there.
        position = target.position;
        up = target.up;
        lookPoint = target.look;
        velocities = SmoothingVelocities();
        measuredVelocity = Vector3::get_zero();
    } else if (!current->IsSmoothed()) {
        position = target.position;
        up = target.up;
        lookPoint = target.look;
    } else if (dt > 0) {
        const Vector3 moved = Vector3::SmoothDamp(position, target.position, velocities.positionVelocity, smoothTime);
        measuredVelocity = (moved - position) / dt;
        position = moved;
        lookPoint = Vector3::SmoothDamp(lookPoint, target.look, velocities.lookVelocity, smoothTime);
        up = Vector3::SmoothDamp(up, target.up, velocities.upVelocity, smoothTime);
    }
    if (const sr::Ref<CharacterSplineTracker> tracker = PlayerCharacter::get_SplineTracker(); tracker != nullptr) {
        const sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
        const float base = handling != nullptr ? handling->BaseSpeed() : 0.f;
        const float widened = target.fieldOfView * SpeedWidening(tracker->get_TrackerSpeed(), base, speedFovFactor);
        target.fieldOfView = Mathf::Max(widened, target.fieldOfView);
    }
    ApplyLens(target.fieldOfView, lens);
    cutPending = false;
}

void MainCamera::ApplyLens(float targetFieldOfView, const sr::Ref<CameraLens>& lens) {
    if (lensCamera == nullptr) return;
    if (cutPending) {
        lensCamera->set_fieldOfView(targetFieldOfView);
        velocities.fovVelocity = 0;
    } else if (Time::get_deltaTime() > 0) {
        lensCamera->set_fieldOfView(
            GameUtil::SmoothDampTo(lensCamera->get_fieldOfView(), targetFieldOfView, velocities.fovVelocity, smoothTime));
    }
    if (lens->get_nearClip() != 0) lensCamera->set_nearClipPlane(lens->get_nearClip());
}

void MainCamera::Apply() {
    const sr::Ref<OrvanEngine::Transform> transform = get_transform();
    Vector3 at = position, look = lookPoint, upward = up;
    if (overrideCamera != nullptr) {
        const float w = overrideCamera->get_Weight();
        const sr::Ref<OrvanEngine::Transform> overlay = overrideCamera->get_transform();
        at = Vector3::Lerp(position, overlay->get_position(), w);
        look = Vector3::Lerp(lookPoint, overrideCamera->get_LookAt(), w);
        upward = Vector3::Lerp(up, overlay->get_up(), w);
    }
    transform->set_position(at);
    transform->LookAt(look, upward);
    lookAt = look;
}

// Once a second of a run: where the rig is from the hero, with the hero's
// forward along it (below 0: behind) and its height.
void MainCamera::Report() {
    if (GameFlowManager::get_CurrentState() != GameFlowState::Playing) return;
    const sr::Ref<OrvanEngine::GameObject> hero = PlayerCharacter::get_GameObject();
    if (hero == nullptr || Time::get_time() < nextOffsetReport) return;
    nextOffsetReport = Time::get_time() + 1.f;
    const sr::Ref<OrvanEngine::Transform> heroTransform = hero->get_transform();
    const Vector3 offset = get_transform()->get_position() - heroTransform->get_position();
    char along[32];
    std::snprintf(along, sizeof along, " forward=%.2f", Vector3::Dot(heroTransform->get_forward(), offset));
    OrvanEngine::RunSummary::Append(sr::Str(CameraNames::OffsetsSummaryKey),
                                    sr::Str("frame=" + std::to_string(Time::get_frameCount()) + " " + Format(offset) +
                                            along));
}

void OverlayCamera::Update() {
    if (weight != lastWeight) {
        CameraDirectorSwitcher::SetOverrideCamera(Mathf::Approximately(weight, 0) ? nullptr
                                                                                   : sr::Ref<OverlayCamera>(this));
        lastWeight = weight;
    }
    const sr::Ref<OrvanEngine::Transform> transform = get_transform();
    lookAt = transform->get_position() + transform->get_forward();
}

Vector3 RunWay(const sr::Ref<CharacterSplineTracker>& hero) {
    const sr::Ref<SplineTracker> tracker = hero->get_Tracker();
    Vector3 along = hero->get_transform()->get_forward();
    if (tracker != nullptr && tracker->get_IsTracking()) {
        along = tracker->get_Pose().rotation * Vector3(0, 0, 1);
        // A tracker going back down the track (a crash's slide) faces back.
        if (tracker->get_Reversed() && !tracker->get_KeepFacing()) along = along * -1.f;
    }
    // On the level: a launch pitches him up, not the way of the run.
    along.y = 0;
    return along == Vector3::get_zero() ? along : along.get_normalized();
}

}  // namespace Game
