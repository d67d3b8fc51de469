#include "Game/Cameras/SpringBossCamera.h"

#include <string>

#include "Game/Cameras/CameraManager.h"
#include "Game/Cameras/MainCamera.h"
#include "Game/Cameras/Shots.h"  // SpringOrbitPoint
#include "Game/Cameras/SpringCameras.h"
#include "Game/Framework/EventBus.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Tutorial/TutorialSequencer.h"
#include "Game/Utilities/GameUtil.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Mathf;
using OrvanEngine::Quaternion;
using OrvanEngine::Transform;
using OrvanEngine::Vector3;
using OrvanEngine::WaitForEndOfFrame;

void SpringBossCamera::Start() {
    cameraName = sr::Str(CameraNames::SpringBoss);
    const sr::Ref<System::Object> self(this);
    for (EventId event : kEvents) EventBus::Listen(event, self);
    StartCoroutine(Attach());
}

void SpringBossCamera::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void SpringBossCamera::StartGuidedOrbit() {
    circling = false;
    StopAllCoroutines();
    StartCoroutine(GuidedOrbit());
}

void SpringBossCamera::Reattach() {
    StopAllCoroutines();
    StartCoroutine(Attach());
}

void SpringBossCamera::PulseAndCircle() {
    if (!pulsing)
        StartCoroutine(SpringShots::PlayCurve(sr::Ref<SpringBossCamera>(this), pulseCurve, pulseAmplitude,
                                 &SpringBossCamera::sideOffset, &SpringBossCamera::pulsing));
    if (circling)
        StartCoroutine(Revolution(orbitTime, orbitTime + get_Period()));
    else
        StartCoroutine(Sweep(true, orbitTime));
}

void SpringBossCamera::HoldBesideHero() {
    StopAllCoroutines();
    StartCoroutine(Hold());
}

void SpringBossCamera::ReturnToRun() {
    StopAllCoroutines();
    SpringShots::RequestRunShot(kBackToRunTime);
    StartCoroutine(Attach());
}

Vector3 SpringBossCamera::get_Position() const {
    return const_cast<SpringBossCamera*>(this)->get_transform()->get_position();
}

void SpringBossCamera::set_Position(Vector3 value) {
    const sr::Ref<Transform> transform = get_transform();
    lookAt = lookAt + (value - transform->get_position());
    transform->set_position(value);
}

void SpringBossCamera::ShiftBy(Vector3 delta) {
    if (target != nullptr) target->set_position(target->get_position() + delta);
    set_Position(get_Position() + delta);
}

Vector3 SpringBossCamera::OrbitPoint(float distance, float speed, float time) const {
    const sr::Ref<Transform> hero = PlayerCharacter::get_TaggedTransform();
    if (hero == nullptr) throw sr::Error<System::NullReferenceException>("SpringBossCamera: no hero");
    const Vector3 up = hero->get_up();
    return hero->get_position() + (Quaternion::AngleAxis(speed * time, up) * -hero->get_forward()) * distance +
           up * orbitHeight;
}

float SpringBossCamera::RevolutionStep(float time, float start, float end, float dt) const {
    const float progress = GameUtil::MapRangeClamped(time, start, end, 0, 1);
    const float next = time + dt * CurveFactor(circleSpeedCurve, time / end) * CurveFactor(circleRampCurve, progress);
    return Mathf::Min(next, end);
}

void SpringBossCamera::Look(Vector3 point) {
    lookAt = point;
    get_transform()->LookAt(point, Vector3::get_up());
}

sr::Ref<Transform> SpringBossCamera::Bone() const {
    const sr::Ref<Transform> bone = SpringShots::HeroBone(boneName);
    if (bone == nullptr)
        throw sr::Error<System::NullReferenceException>("SpringBossCamera: the hero has no part named " +
                                                        (boneName != nullptr ? boneName->ToUtf8() : std::string()));
    return bone;
}

bool SpringBossCamera::IsShown() const {
    const sr::Ref<MainCamera> rig = CameraManager::get_Rig();
    return rig != nullptr && (rig->get_Current().get() == this || rig->get_Previous().get() == this);
}

bool SpringBossCamera::TakeRenderPose() {
    const sr::Ref<CameraManager> manager = CameraManager::get_Instance();
    const sr::Ref<OrvanEngine::Camera> render = manager != nullptr ? manager->get_renderCamera() : nullptr;
    if (render == nullptr) return false;
    const sr::Ref<Transform> transform = get_transform();
    transform->set_position(render->get_transform()->get_position());
    transform->set_rotation(render->get_transform()->get_rotation());
    lookAt = transform->get_position() + transform->get_forward();
    return true;
}

sr::Coro SpringBossCamera::Attach() {
    while (true) {
        if (PlayerCharacter::get_TransformsByName() != nullptr) {
            if (TakeRenderPose()) co_return;
            if (const sr::Ref<Transform> bone = SpringShots::HeroBone(boneName); bone != nullptr) lookAt = bone->get_position();
        }
        co_yield nullptr;
    }
}

sr::Coro SpringBossCamera::GuidedOrbit() {
    orbitTime = 0;
    orbitVelocity = Vector3::get_zero();
    Vector3 position = get_transform()->get_position();
    const sr::Ref<Transform> bone = Bone();
    while (true) {
        const sr::Ref<TutorialSequencer> tutorial = TutorialSequencer::get_Instance();
        const sr::Ref<SequenceStep> step = tutorial != nullptr ? tutorial->CurrentStep() : nullptr;
        if (step != nullptr && step->itemsFinished) co_return;
        position = Vector3::SmoothDamp(position, OrbitPoint(guidedDistance, guidedSpeed, orbitTime), orbitVelocity,
                                       positionSmoothTime);
        if (orbitTime < guidedTimeLimit) orbitTime += OrvanEngine::Time::get_deltaTime();
        const Vector3 at = bone->get_position();
        get_transform()->set_position(Vector3(position.x, Mathf::Max(at.y, position.y), position.z));
        const sr::Ref<Transform> hero = PlayerCharacter::get_TaggedTransform();
        Look(at + hero->get_forward() * orbitLookAhead);
        co_yield sr::New<WaitForEndOfFrame>();
    }
}

sr::Coro SpringBossCamera::Approach() {
    orbitVelocity = Vector3::get_zero();
    Vector3 lookVelocity = Vector3::get_zero();
    const Vector3 goal = OrbitPoint(circleDistance, circleSpeed, orbitTime);
    const sr::Ref<Transform> bone = Bone();
    for (float elapsed = 0; elapsed < kApproachTime; elapsed += OrvanEngine::Time::get_deltaTime()) {
        const sr::Ref<Transform> transform = get_transform();
        const Vector3 lookGoal = bone->get_position() + transform->get_right() * sideOffset;
        const Vector3 position =
            Vector3::SmoothDamp(transform->get_position(), goal, orbitVelocity, kApproachSmoothTime);
        transform->set_position(position);
        Look(Vector3::SmoothDamp(position + transform->get_forward(), lookGoal, lookVelocity, kApproachSmoothTime));
        co_yield sr::New<WaitForEndOfFrame>();
    }
}

sr::Coro SpringBossCamera::Sweep(bool smooth, float start) {
    const float period = get_Period();
    float t = start;
    orbitVelocity = Vector3::get_zero();
    Vector3 lookVelocity = Vector3::get_zero();
    const sr::Ref<Transform> bone = Bone();
    while (true) {
        const sr::Ref<Transform> transform = get_transform();
        const Vector3 goal = OrbitPoint(circleDistance, circleSpeed, t);
        const Vector3 lookGoal = bone->get_position() + transform->get_right() * sideOffset;
        if (smooth) {
            transform->set_position(
                Vector3::SmoothDamp(transform->get_position(), goal, orbitVelocity, positionSmoothTime));
            smooth = t < start + 2 * positionSmoothTime;
            Look(Vector3::SmoothDamp(lookAt, lookGoal, lookVelocity, positionSmoothTime));
        } else {
            transform->set_position(goal);
            Look(lookGoal);
        }
        t += OrvanEngine::Time::get_deltaTime() * CurveFactor(circleSpeedCurve, t / period);
        if (t > period) t -= period;
        if (circling) {
            co_yield StartCoroutine(Revolution(t, t + period));
            co_return;
        }
        co_yield sr::New<WaitForEndOfFrame>();
    }
}

sr::Coro SpringBossCamera::Revolution(float start, float end) {
    if (end - start < minCircleSpan) start -= end;
    float t = start;
    orbitVelocity = Vector3::get_zero();
    float ahead = 0, aheadVelocity = 0;
    const sr::Ref<Transform> bone = Bone();
    while (true) {
        const sr::Ref<Transform> hero = PlayerCharacter::get_TaggedTransform();
        const sr::Ref<Transform> transform = get_transform();
        const float progress = GameUtil::MapRangeClamped(t, start, end, 0, 1);
        const Vector3 previous = transform->get_position();
        const Vector3 position =
            OrbitPoint(circleDistance, circleSpeed, t) + hero->get_up() * CurveOffset(circleHeightCurve, progress);
        const Vector3 lookGoal = bone->get_position() + hero->get_forward() * (ahead * progress);
        Vector3 direction = lookAt - previous;
        direction = Vector3::SmoothDamp(direction, lookGoal - position, orbitVelocity, lookSmoothTime);
        transform->set_position(position);
        Look(position + direction);
        OrvanEngine::Debug::DrawLine(position, lookAt, OrvanEngine::Color(1, 1, 0, 1));
        t = RevolutionStep(t, start, end, OrvanEngine::Time::get_deltaTime());
        if (t >= end) ahead = Mathf::SmoothDamp(ahead, finalLookAhead, aheadVelocity, lookAheadSmoothTime);
        co_yield nullptr;
    }
}

sr::Coro SpringBossCamera::Sequence() {
    co_yield StartCoroutine(Approach());
    if (circling)
        co_yield StartCoroutine(Revolution(orbitTime, orbitTime + get_Period()));
    else
        co_yield StartCoroutine(Sweep(false, orbitTime));
}

// Stopped where it was, the shot would lose the hero as he comes down onto
// the track rebuilt far ahead of and below his hover: it goes with him
// instead, looking at him, and swings round him from where the aiming left
// it to behind and above him at the guided orbit's distance, where the run
// shot stands, so that he keeps the middle of the picture while the track
// comes up to him, and the run shot's blend back after his landing is a
// short one.
sr::Coro SpringBossCamera::Hold() {
    const sr::Ref<Transform> bone = Bone();
    const sr::Ref<Transform> hero = PlayerCharacter::get_TaggedTransform();
    const Vector3 start = get_Position() - bone->get_position();
    for (float elapsed = 0; IsShown(); elapsed += OrvanEngine::Time::get_deltaTime()) {
        const Vector3 behind = -hero->get_forward() * guidedDistance + Vector3::get_up() * kHoldHeight;
        const float turned = Mathf::SmoothStep(0, 1, elapsed / kHoldTurnTime);
        const Vector3 at = bone->get_position();
        get_transform()->set_position(at + Vector3::Slerp(start, behind, turned));
        Look(at);
        co_yield sr::New<WaitForEndOfFrame>();
    }
}

}  // namespace Game
