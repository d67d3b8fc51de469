#include "Game/Cameras/SpringCameras.h"

#include <cmath>

#include "Game/Cameras/CameraManager.h"
#include "Game/Cameras/Shots.h"  // SpringOrbitPoint
#include "Game/Hero/CharacterAnimationControl.h"
#include "Game/Hero/CharacterMotionStateMachine.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Hero/SpringFlightStates.h"
#include "Game/Tutorial/SequenceStep.h"
#include "Game/Tutorial/TutorialSequencer.h"
#include "Game/Framework/EventBus.h"
#include "Game/Utilities/GameUtil.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Mathf;
using OrvanEngine::Quaternion;
using OrvanEngine::Transform;
using OrvanEngine::Vector3;
using OrvanEngine::WaitForEndOfFrame;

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

namespace {

sr::Ref<Transform> HeroBone(const sr::Ref<System::String>& name) {
    const sr::Ref<PlayerCharacter::TransformMap> parts = PlayerCharacter::get_TransformsByName();
    sr::Ref<Transform> bone;
    if (parts != nullptr && name != nullptr) parts->TryGetValue(name, bone);
    return bone;
}

// The bone's place; the hero's tagged transform stands in for a missing one.
Vector3 BonePosition(const sr::Ref<Transform>& bone) {
    if (bone != nullptr) return bone->get_position();
    const sr::Ref<Transform> hero = PlayerCharacter::get_TaggedTransform();
    return hero != nullptr ? hero->get_position() : Vector3::get_zero();
}

bool AnimationFlag() {
    const sr::Ref<CharacterAnimationControl> control = PlayerCharacter::get_AnimationControl();
    return control != nullptr && control->get_CameraHintFlag();
}

float AnimationHeight() {
    const sr::Ref<CharacterAnimationControl> control = PlayerCharacter::get_AnimationControl();
    return control != nullptr ? control->get_CameraHintValue() : 0.f;
}

void RequestRunShot(float seconds) {
    if (const sr::Ref<CameraManager> manager = CameraManager::get_Instance(); manager != nullptr)
        manager->RequestRunCamera(seconds);
}

// The curve played into a field of the shot's, scaled, over the time of
// its last key, the flag set meanwhile; the field back at 0 at its end.
template<class Shot>
sr::Coro PlayCurve(sr::Ref<Shot> shot, sr::Ref<OrvanEngine::AnimationCurve> curve, float scale, float Shot::*value,
                   bool Shot::*playing) {
    Shot& self = *shot;
    self.*playing = true;
    const float length = CurveLength(curve);
    for (float elapsed = 0; elapsed < length; elapsed += OrvanEngine::Time::get_deltaTime()) {
        self.*value = CurveOffset(curve, elapsed) * scale;
        co_yield nullptr;
    }
    self.*value = 0;
    self.*playing = false;
}

}  // namespace

// ---- the spring shot

bool SpringCamera::get_IsHeroTurned() const { return heroTurned && AnimationFlag(); }

void SpringCamera::Start() {
    cameraName = sr::Str(CameraNames::Spring);
    const sr::Ref<System::Object> self(this);
    for (EventId event : kEvents) EventBus::Listen(event, self);
    ownTransform = get_transform();
    mainCameraTransform = MainCameraTransform();
    if (mainCameraTransform == nullptr)
        throw sr::Error<System::NullReferenceException>("SpringCamera on " + get_gameObject()->get_name()->ToUtf8() +
                                                        ": no main camera");
    StartCoroutine(Shadow());
}

void SpringCamera::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void SpringCamera::FireTrick() {
    if (!trickPending) return;
    trickPending = false;
    StartCoroutine(Trick());
}

void SpringCamera::StartRise() {
    endRequested = false;
    StopAllCoroutines();
    StartCoroutine(Rise());
}

void SpringCamera::Sway() {
    if (!swayPlaying)
        StartCoroutine(PlayCurve(sr::Ref<SpringCamera>(this), swayCurve, swayScale, &SpringCamera::sway,
                                 &SpringCamera::swayPlaying));
}

void SpringCamera::Push(int32_t direction) {
    if (!get_IsHeroTurned()) return;
    nudgeRising = true;
    nudgeDirection = direction;
    nudgeTime = 0;
}

void SpringCamera::Reset() {
    trickPending = false;
    StopAllCoroutines();
    TurnParts(false, Vector3::get_zero());
    lapEventPending = heroTurned = false;
}

void SpringCamera::Rebind() {
    StopAllCoroutines();
    StartCoroutine(Shadow());
    // The hero's attachments are not part of this game's models: the
    // parts kept stay as they are.
}

void SpringCamera::BackToRun() {
    StopAllCoroutines();
    RequestRunShot(kBackToRunTime);
    StartCoroutine(Shadow());
}

void SpringCamera::SetPose(Vector3 position, Vector3 target) {
    lastLookTarget = target;
    lastPosition = position;
    lookAt = target;
    const sr::Ref<Transform> transform = get_transform();
    transform->set_position(position);
    transform->LookAt(target, Vector3::get_up());
}

Vector3 SpringCamera::OrbitPosition(float t) {
    const sr::Ref<Transform> hero = PlayerCharacter::get_TaggedTransform();
    if (hero == nullptr) throw sr::Error<System::NullReferenceException>("SpringCamera: no hero");
    orbitAngle = orbitSpeed * t;
    const float height = orbitHeight + cameraHeight + AnimationHeight();
    const Vector3 up = hero->get_up();
    if (!kind7Launch && heroTurned && AnimationFlag() && !Settling()) {
        // In front of the hero, whose parts turn to face the camera.
        const Vector3 own = hero->get_localEulerAngles();
        const float facing = orbitAngle + 180.f - 360.f * std::floor((orbitAngle + 180.f) / 360.f);
        TurnParts(false, Vector3(own.x, facing, own.z));
        return hero->get_position() + hero->get_forward() * orbitDistance + up * height;
    }
    return SpringOrbitPoint(hero->get_position(), up, startForward, orbitSpeed, t, orbitDistance, height, kind7Launch,
                            !Settling())
        .position;
}

bool SpringCamera::TurnParts(bool smooth, Vector3 angles) {
    const sr::Ref<Transform> hero = PlayerCharacter::get_TaggedTransform();
    bool reached = false;
    for (const sr::Ref<Transform>& part : {heroPartA, heroPartB, hero}) {
        if (part == nullptr) continue;
        const Vector3 next =
            smooth ? Vector3::SmoothDamp(part->get_localEulerAngles(), angles, turnVelocity, turnSmoothTime) : angles;
        part->set_localEulerAngles(next);
        if (part.get() == hero.get()) reached = next == angles;
    }
    return reached;
}

float SpringCamera::SettleStart(float phase, float period) const {
    if (kind7Launch || get_IsHeroTurned()) return period / 2;
    if (period - phase < settleMargin) return phase - period;
    return phase;
}

void SpringCamera::StepNudge(float dt) {
    nudgeTime += dt;
    if (nudgeRising) {
        nudgeAmount = Mathf::Lerp(0, nudgeAmplitude, nudgeTime / nudgeRiseTime);
        if (nudgeAmount == nudgeAmplitude) {
            nudgeRising = false;
            nudgeTime = 0;
        }
    } else if (nudgeAmount != 0) {
        nudgeAmount = Mathf::Lerp(nudgeAmplitude, 0, nudgeTime / nudgeFallTime);
    }
}

sr::Coro SpringCamera::Shadow() {
    while (true) {
        if (PlayerCharacter::get_TransformsByName() != nullptr) {
            if (const sr::Ref<Transform> bone = HeroBone(boneName); bone != nullptr) lookAt = bone->get_position();
        }
        if (mainCameraTransform != nullptr) {
            const sr::Ref<Transform> transform = get_transform();
            transform->set_position(mainCameraTransform->get_position());
            transform->set_rotation(mainCameraTransform->get_rotation());
        }
        co_yield nullptr;
    }
}

sr::Coro SpringCamera::Rise() {
    const sr::Ref<Transform> hero = PlayerCharacter::get_TaggedTransform();
    if (hero == nullptr) co_return;
    const float period = get_LapPeriod();
    followVelocity = Vector3::get_zero();
    Vector3 current = mainCameraTransform != nullptr ? mainCameraTransform->get_position() : get_transform()->get_position();
    const Vector3 start = current;
    float t = 0;
    const sr::Ref<Transform> bone = HeroBone(boneName);
    startForward = hero->get_forward();
    const float riseTime = 8.f / (period * 3.f);
    while (true) {
        const Vector3 goal = OrbitPosition(t) + hero->get_up() * CurveOffset(riseCurve, riseTime * t);
        if (std::fabs(current.x - goal.x) > kCutDistance || std::fabs(current.z - goal.z) > kCutDistance)
            current = goal;
        else
            current = Vector3::SmoothDamp(current, goal, followVelocity, followSmoothTime);
        t += OrvanEngine::Time::get_deltaTime();
        if (Settling()) {
            co_yield StartCoroutine(Settle(t, period));
            co_return;
        }
        if ((goal - current).get_sqrMagnitude() < 0.06f && t >= riseTime) {
            co_yield StartCoroutine(Orbit(t, period));
            co_return;
        }
        const Vector3 up = get_transform()->get_up();
        SetPose(Vector3(current.x, Mathf::Max(start.y, current.y), current.z) + up * cameraHeight,
                BonePosition(bone) + up * (AnimationHeight() + lookHeight));
        co_yield sr::New<WaitForEndOfFrame>();
    }
}

sr::Coro SpringCamera::Orbit(float phase, float period) {
    float f = phase;
    const sr::Ref<Transform> bone = HeroBone(boneName);
    lapEventPending = true;
    heroTurned = false;
    float half = period / 2;
    if (phase > period / 2 && AnimationFlag()) half += period;
    while (true) {
        const Vector3 orbit = OrbitPosition(f);
        const float dt = OrvanEngine::Time::get_deltaTime();
        f += dt * CurveFactor(lapSpeedCurve, Mathf::Clamp01(f / period));
        if (f > period) {
            if (lapEventPending) {
                const Vector3 at = BonePosition(bone);
                SpringTargetsState::SetPendingSpawn(orbit, at);
                EventBus::Send<Events::SpawnSpringTargets>(orbit.x, orbit.y, orbit.z, at.x, at.y, at.z);
                lapEventPending = false;
            }
            if (!kind7Launch && heroTurned) f -= period;
        }
        if (f >= half) heroTurned = true;
        if (Settling()) {
            nudgeRising = false;
            nudgeTime = nudgeAmount = 0;
            co_yield StartCoroutine(Settle(f, period));
            co_return;
        }
        StepNudge(dt);
        const sr::Ref<Transform> transform = get_transform();
        const Vector3 up = transform->get_up();
        const Vector3 target = BonePosition(bone) + transform->get_right() * sway +
                               NudgeOffset(nudgeDirection, nudgeAmount, up, transform->get_right()) +
                               up * (AnimationHeight() + lookHeight);
        SetPose(orbit + up * cameraHeight, target);
        co_yield sr::New<WaitForEndOfFrame>();
    }
}

sr::Coro SpringCamera::Settle(float phase, float period) {
    const sr::Ref<Transform> hero = PlayerCharacter::get_TaggedTransform();
    if (hero == nullptr) co_return;
    const float f = SettleStart(phase, period);
    float g = f;
    followVelocity = turnVelocity = Vector3::get_zero();
    float ahead = 0, aheadVelocity = 0;
    const sr::Ref<Transform> bone = HeroBone(boneName);
    while (true) {
        const float u = GameUtil::MapRangeClamped(g, f, period, 0, 1);
        const Vector3 orbit = OrbitPosition(g) + hero->get_up() * CurveOffset(settleRiseCurve, u);
        const Vector3 target = BonePosition(bone) + get_transform()->get_up() * AnimationHeight() +
                               hero->get_forward() * (ahead * u);
        const Vector3 previous = lastLookTarget - lastPosition;
        const Vector3 offset = Vector3::SmoothDamp(previous, target - orbit, followVelocity, turnSmoothTime);
        SetPose(orbit, orbit + offset);
        if (heroTurned && AnimationFlag() && TurnParts(true, Vector3::get_zero())) {
            TurnParts(false, Vector3::get_zero());
            heroTurned = false;
        }
        g += OrvanEngine::Time::get_deltaTime() * CurveFactor(lapSpeedCurve, Mathf::Clamp01(g / period)) *
             CurveFactor(settleSpeedCurve, u);
        if (g > period) {
            g = period;
            ahead = Mathf::SmoothDamp(ahead, settleLookAhead, aheadVelocity, settleLookAheadSmoothTime);
            TurnParts(false, Vector3::get_zero());
            heroTurned = false;
        }
        co_yield nullptr;
    }
}

sr::Coro SpringCamera::Trick() {
    while (!heroTurned) co_yield nullptr;
    const sr::Ref<CharacterMotionStateMachine> machine = AirborneMotionState::HeroMachine();
    const sr::Ref<CharacterMotionState> top = machine != nullptr ? machine->Peek() : nullptr;
    if (auto* tricks = dynamic_cast<SpringTrickState*>(top.get()); tricks != nullptr) tricks->ShowFirstPrompt();
}

// ---- the boss's spring shot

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
        StartCoroutine(PlayCurve(sr::Ref<SpringBossCamera>(this), pulseCurve, pulseAmplitude,
                                 &SpringBossCamera::sideOffset, &SpringBossCamera::pulsing));
    if (circling)
        StartCoroutine(Revolution(orbitTime, orbitTime + get_Period()));
    else
        StartCoroutine(Sweep(true, orbitTime));
}

void SpringBossCamera::ReturnToRun() {
    StopAllCoroutines();
    RequestRunShot(kBackToRunTime);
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
    const sr::Ref<Transform> bone = HeroBone(boneName);
    if (bone == nullptr)
        throw sr::Error<System::NullReferenceException>("SpringBossCamera: the hero has no part named " +
                                                        (boneName != nullptr ? boneName->ToUtf8() : std::string()));
    return bone;
}

sr::Coro SpringBossCamera::Attach() {
    while (true) {
        if (PlayerCharacter::get_TransformsByName() != nullptr) {
            const sr::Ref<CameraManager> manager = CameraManager::get_Instance();
            const sr::Ref<OrvanEngine::Camera> render = manager != nullptr ? manager->get_renderCamera() : nullptr;
            if (render != nullptr) {
                const sr::Ref<Transform> transform = get_transform();
                transform->set_position(render->get_transform()->get_position());
                transform->set_rotation(render->get_transform()->get_rotation());
                co_return;
            }
            if (const sr::Ref<Transform> bone = HeroBone(boneName); bone != nullptr) lookAt = bone->get_position();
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

}  // namespace Game
