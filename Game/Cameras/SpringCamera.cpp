#include "Game/Cameras/SpringCamera.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "Game/Cameras/CameraManager.h"
#include "Game/Cameras/MainCamera.h"  // CameraNames
#include "Game/Cameras/Shots.h"  // SpringOrbitPoint
#include "Game/Cameras/SpringCameras.h"
#include "Game/Framework/EventBus.h"
#include "Game/Hero/AirborneMotionState.h"
#include "Game/Hero/CharacterAnimationControl.h"
#include "Game/Hero/CharacterAttachment.h"
#include "Game/Hero/CharacterMotionState.h"
#include "Game/Hero/CharacterMotionStateMachine.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Hero/SpringFlightStates.h"
#include "Game/Hero/SpringLaunchStates.h"
#include "Game/Hero/SpringTargetsState.h"
#include "Game/Hero/SpringTrickState.h"
#include "Game/Utilities/GameUtil.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Mathf;
using OrvanEngine::Transform;
using OrvanEngine::Vector3;
using OrvanEngine::WaitForEndOfFrame;

namespace {

// The bone's place; the hero's tagged transform stands in for a missing one.
Vector3 BonePosition(const sr::Ref<Transform>& bone) {
    if (bone != nullptr) return bone->get_position();
    const sr::Ref<Transform> hero = PlayerCharacter::get_TaggedTransform();
    return hero != nullptr ? hero->get_position() : Vector3::get_zero();
}

bool AnimationFlag() {
    const sr::Ref<CharacterAnimationControl> control = PlayerCharacter::get_AnimationControl();
    return control != nullptr && control->get_CameraFlag();
}

float AnimationHeight() {
    const sr::Ref<CharacterAnimationControl> control = PlayerCharacter::get_AnimationControl();
    return control != nullptr ? control->get_IdleSpeedFactor() : 0.f;
}

// The transform of the first attachment of the kind under the body, hidden
// ones included (the ball rests hidden while he runs); null when none.
template <class T>
sr::Ref<Transform> FirstAttachment(const sr::Ref<Transform>& body) {
    const auto found = body->GetComponentsInChildren<T>(true);
    return found != nullptr && found->Length() > 0 ? (*found)[0]->get_transform() : nullptr;
}

}  // namespace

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
        StartCoroutine(SpringShots::PlayCurve(sr::Ref<SpringCamera>(this), swayCurve, swayScale, &SpringCamera::sway,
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
    const sr::Ref<Transform> hero = PlayerCharacter::get_TaggedTransform();
    const sr::Ref<Transform> body = hero != nullptr ? hero->get_parent() : nullptr;
    if (body == nullptr) return;
    const sr::Ref<Transform> a = FirstAttachment<CharacterAttachmentA>(body);
    const sr::Ref<Transform> b = FirstAttachment<CharacterAttachmentB>(body);
    if (a == nullptr || b == nullptr) return;
    heroPartA = a;
    heroPartB = b;
}

void SpringCamera::BackToRun() {
    StopAllCoroutines();
    // A flight can land before the settle has turned the hero back: his body
    // and ball run on straight and he faces along the run again (his tilt
    // left as the run has it), not turned toward where the shot was.
    for (const sr::Ref<Transform>& part : {heroPartA, heroPartB})
        if (part != nullptr) part->set_localEulerAngles(Vector3::get_zero());
    if (const sr::Ref<Transform> hero = PlayerCharacter::get_TaggedTransform(); hero != nullptr && partsTurned) {
        const Vector3 own = hero->get_localEulerAngles();
        hero->set_localEulerAngles(Vector3(own.x, 0, own.z));
    }
    if (partsTurned) ReportTurn(Vector3::get_zero());
    SpringShots::RequestRunShot(kBackToRunTime);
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
    const std::pair<const sr::Ref<Transform>&, Vector3&> parts[] = {
        {heroPartA, turnVelocityA}, {heroPartB, turnVelocityB}, {hero, turnVelocity}};
    for (const auto& [part, velocity] : parts) {
        if (part == nullptr) continue;
        const Vector3 next =
            smooth ? Vector3::SmoothDamp(part->get_localEulerAngles(), angles, velocity, turnSmoothTime) : angles;
        part->set_localEulerAngles(next);
        if (part.get() == hero.get()) reached = next == angles;
    }
    if (!smooth) ReportTurn(angles);
    return reached;
}

void SpringCamera::ReportTurn(Vector3 angles) {
    const bool turned = angles != Vector3::get_zero();
    if (turned == partsTurned) return;
    partsTurned = turned;
    if (!OrvanEngine::RunSummary::get_isRecording()) return;
    // How his body and his ball stand then: they turn with him.
    const auto yaw = [](const sr::Ref<Transform>& part) {
        return part != nullptr ? double(part->get_localEulerAngles().y) : std::nan("");
    };
    char text[96];
    if (turned)
        std::snprintf(text, sizeof text, "frame=%d turned %.0f body %.0f ball %.0f", OrvanEngine::Time::get_frameCount(),
                      angles.y, yaw(heroPartA), yaw(heroPartB));
    else
        std::snprintf(text, sizeof text, "frame=%d turned back body %.0f ball %.0f", OrvanEngine::Time::get_frameCount(),
                      yaw(heroPartA), yaw(heroPartB));
    OrvanEngine::RunSummary::Append(sr::Str(CameraNames::HeroTurnsSummaryKey), sr::Str(text));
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
            if (const sr::Ref<Transform> bone = SpringShots::HeroBone(boneName); bone != nullptr) lookAt = bone->get_position();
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
    const sr::Ref<Transform> bone = SpringShots::HeroBone(boneName);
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
    const sr::Ref<Transform> bone = SpringShots::HeroBone(boneName);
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
    followVelocity = turnVelocity = turnVelocityA = turnVelocityB = Vector3::get_zero();
    float ahead = 0, aheadVelocity = 0;
    const sr::Ref<Transform> bone = SpringShots::HeroBone(boneName);
    bool first = true;
    while (true) {
        const float u = GameUtil::MapRangeClamped(g, f, period, 0, 1);
        const Vector3 orbit = OrbitPosition(g) + hero->get_up() * CurveOffset(settleRiseCurve, u);
        const Vector3 target = BonePosition(bone) + get_transform()->get_up() * AnimationHeight() +
                               hero->get_forward() * (ahead * u);
        // A settle that starts across the orbit from where the shot was (a
        // turned hero's settle starts in front of him) cuts there, and its
        // look starts on the hero: the look it had from the other side
        // points away from him.
        const bool cut = first && Vector3::Distance(orbit, lastPosition) > get_OrbitDistance();
        first = false;
        const Vector3 previous = cut ? target - orbit : lastLookTarget - lastPosition;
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

}  // namespace Game
