#include "Game/Cameras/SimpleFollowCamera.h"

#include "Game/Cameras/CameraManager.h"
#include "Game/Cameras/HeroFollowCamera.h"
#include "Game/Cameras/MainCamera.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Utilities/GameUtil.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Time.h"

namespace Game {

using namespace HeroFollow;
using OrvanEngine::Quaternion;
using OrvanEngine::Time;
using OrvanEngine::Transform;
using OrvanEngine::Vector3;

namespace CameraNames {
inline constexpr std::string_view SimpleFollow = "SimpleFollowCamera";
}  // namespace CameraNames

float SimpleFollowCamera::HeightForScreen(float screenFraction, float margin, float height) {
    return GameUtil::MapRangeClamped(screenFraction, 0, margin, 0.5f, height);
}

void SimpleFollowCamera::Awake() {
    cameraName = sr::Str(CameraNames::SimpleFollow);
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::GameFlowStateChanged>(self);
    EventBus::Listen<Events::GameFlowStateSettled>(self);
    stepHandler = PlayerCharacter::NotifierDelegate::FromMethod(sr::Ref<SimpleFollowCamera>(this),
                                                                &SimpleFollowCamera::OnHeroStep);
    restartHandler = PlayerCharacter::TrackerNotifierDelegate::FromMethod(sr::Ref<SimpleFollowCamera>(this),
                                                                          &SimpleFollowCamera::OnTrackerRestarted);
    PlayerCharacter::add_Notifier(stepHandler);
    PlayerCharacter::add_TrackerNotifier(restartHandler);
    lateralVelocity = 0;
    EventBus::Listen<Events::HeroPaceChanged>(self);
    EventBus::Listen<Events::HeroRejoinedTrack>(self);
}

void SimpleFollowCamera::OnDestroy() {
    EventBus::RemoveAllListeners(sr::Ref<System::Object>(this));
    PlayerCharacter::remove_Notifier(stepHandler);
    PlayerCharacter::remove_TrackerNotifier(restartHandler);
}

void SimpleFollowCamera::OnGameFlowStateSettled(GameFlowState state) {
    if (state == GameFlowState::Paused) return;
    lookAheadTracker = nullptr;
    if (const sr::Ref<MainCamera> rig = CameraManager::get_Rig(); rig != nullptr)
        renderCamera = rig->GetComponentInChildren<OrvanEngine::Camera>();
}

float SimpleFollowCamera::TargetHeight() {
    const Vector3 screen = renderCamera->WorldToScreenPoint(PlayerCharacter::get_ModelTransform()->get_position());
    return HeightForScreen(screen.y / renderCamera->get_pixelHeight(), screenMargin, height);
}

float SimpleFollowCamera::SmoothedHeight() {
    if (Time::get_deltaTime() > 0)
        currentHeight = OrvanEngine::Mathf::SmoothDamp(currentHeight, TargetHeight(), heightVelocity, heightSmoothTime);
    return currentHeight;
}

Vector3 SimpleFollowCamera::PositionFor(const TransformPose& pose, float sideways) {
    return pose.position - Forward(pose) * distance + Up(pose) * SmoothedHeight() + Right(pose) * sideways;
}

void SimpleFollowCamera::OnTrackerRestarted(sr::Ref<SplineTracker> tracker) {
    if (tracker == nullptr || lookAheadTracker == nullptr) return;
    tracker->Advance(0);
    lookAheadTracker = sr::New<SplineTracker>(tracker);
    lookAheadTracker->Advance(lookAheadDistance);
    if (lookAheadTracker->get_Spline() == nullptr) return;
    lateralTarget = LaneOffsetFor(lane);
    TransformPose pose = tracker->get_Pose();
    if (const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker(); hero != nullptr)
        pose.position.y += JumpLift(JumpHeightOf(hero), jumpLiftThreshold, true);
    lateral = Vector3::Dot(Right(pose), get_transform()->get_position() - PositionFor(pose, 0));
}

void SimpleFollowCamera::LateUpdate() {
    if (renderCamera == nullptr) return;
    const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker();
    // The hero's slot is empty while his model is swapped (the character
    // loader clears it until the new model is set up): the shot waits.
    if (hero == nullptr) return;
    if ((lookAheadTracker == nullptr || lookAheadTracker->get_Spline() == nullptr) && IsTracking(hero)) {
        lookAheadTracker = sr::New<SplineTracker>(hero->get_Tracker());
        lookAheadTracker->Advance(lookAheadDistance);
        lateralVelocity = lateral = lateralTarget = 0;
        currentHeight = TargetHeight();
        heightVelocity = 0;
    }
    Vector3 focus;
    if (lookAheadTracker != nullptr && lookAheadTracker->get_Spline() != nullptr) {
        const TransformPose ahead = lookAheadTracker->get_Pose();
        focus = ahead.position + Right(ahead) * lateral + Vector3::get_up() * JumpHeightOf(hero);
    } else {
        focus = PlayerCharacter::get_ModelTransform()->get_position();
    }
    const TransformPose pose = BasePose(hero, jumpLiftThreshold);
    if (Time::get_deltaTime() > 0)
        lateral = OrvanEngine::Mathf::SmoothDamp(lateral, lateralTarget, lateralVelocity, lateralSmoothTime);
    const sr::Ref<Transform> transform = get_transform();
    transform->set_position(PositionFor(pose, lateral));
    const Vector3 direction = (focus - transform->get_position()).get_normalized();
    transform->set_rotation(Quaternion::LookRotation(direction, Up(pose)) *
                            Quaternion::AngleAxis(Roll(pose, rollFactor), Vector3(0, 0, 1)));
    lookAt = transform->get_position() + transform->get_forward() * 5.f;
}

}  // namespace Game
