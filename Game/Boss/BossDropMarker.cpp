#include "Game/Boss/BossDropMarker.h"

#include "Game/Boss/BossEncounter.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Mathf;
using OrvanEngine::Quaternion;
using OrvanEngine::Vector3;

namespace {
// How far along a span a distance is, 0 to 1; a span of 0 is passed at once.
float Fraction(float along, float span) { return span > 0 ? Mathf::Clamp01(along / span) : 1.f; }
}  // namespace

void BossDropMarker::Awake() {
    BossProjectile::Awake();
    renderers = GetComponentsInChildren<OrvanEngine::Renderer>(true);
    SetRenderersOn(false);
}

void BossDropMarker::SetRenderersOn(bool on) {
    for (const sr::Ref<OrvanEngine::Renderer>& renderer : *renderers)
        if (renderer != nullptr) renderer->set_enabled(on);
}

void BossDropMarker::OnPoolSpawned() {
    SetRenderersOn(false);
    shown = landed = false;
    StopFollowing();
    heroAdvanced =
        PlayerCharacter::NotifierDelegate::FromMethod(sr::Ref<BossDropMarker>(this), &BossDropMarker::OnHeroSample);
    PlayerCharacter::add_Notifier(heroAdvanced);
}

void BossDropMarker::OnPoolDespawned() {
    tracker = nullptr;
    if (landParticles != nullptr) landParticles->Stop();
    StopAllCoroutines();
    StopFollowing();
}

void BossDropMarker::StopFollowing() {
    if (heroAdvanced != nullptr) PlayerCharacter::remove_Notifier(heroAdvanced);
    heroAdvanced = nullptr;
}

void BossDropMarker::OnHeroAdvanced(float moved) {
    distance += moved;
    if (tracker == nullptr) return;
    tracker->Advance(moved);
    tracker->RefreshPose();
}

void BossDropMarker::Launch(const sr::Ref<Spline>& lane, Vector3 launchPoint, float appearFactor, float holdFactor) {
    StartCoroutine(Fly(lane, launchPoint, appearFactor, holdFactor));
}

void BossDropMarker::PlaceAt(Vector3 offset) {
    const TransformPose on = tracker->get_Pose();
    get_transform()->set_position(on.position + offset);
    get_transform()->set_rotation(on.rotation);
}

sr::Coro BossDropMarker::Fly(sr::Ref<Spline> lane, Vector3 launchPoint, float appearFactor, float holdFactor) {
    const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker();
    if (hero == nullptr || hero->get_Tracker() == nullptr) co_return;
    const float speed = hero->get_Tracker()->get_Speed();
    distance = 0;
    tracker = hero->get_Tracker()->Clone();
    tracker->PlaceAtNearest(lane, launchPoint, 0);
    AdvanceSigned(*tracker, startShift);
    const Vector3 launchOffset = launchPoint - tracker->get_Pose().position;
    const float appear = speed * appearFactor;
    co_yield nullptr;
    while (distance < appear) co_yield nullptr;
    SetRenderersOn(true);
    shown = true;
    const Vector3 riseOffset = Vector3::get_up() * riseHeight;
    const float rise = speed * riseTime;
    const float riseEnd = appear + rise;
    for (;;) {
        const float o = Fraction(distance - appear, rise);
        PlaceAt(Vector3::Lerp(launchOffset, riseOffset, o));
        if (visual != nullptr)
            visual->set_rotation(get_transform()->get_rotation() *
                                 Quaternion::AngleAxis(Mathf::Lerp(0, spinDegrees, o), Vector3::get_forward()));
        get_transform()->set_localScale(Vector3(o, o, o));
        if (distance >= riseEnd) break;
        co_yield nullptr;
    }
    const float holdEnd = riseEnd + speed * holdFactor;
    while (distance < holdEnd) {
        PlaceAt(riseOffset);
        co_yield nullptr;
    }
    const float drop = speed * dropTime;
    const Vector3 landOffset = Vector3::get_up() * landHeight;
    for (;;) {
        PlaceAt(Vector3::Lerp(riseOffset, landOffset, Fraction(distance - holdEnd, drop)));
        if (distance >= holdEnd + drop) break;
        co_yield nullptr;
    }
    landed = true;
    if (landParticles != nullptr) landParticles->Play();
}

}  // namespace Game
