#include "Game/Boss/Reticule.h"

#include <algorithm>

#include "Game/Boss/BossAimingAttack.h"
#include "Game/Boss/BossEncounter.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Mathf;
using OrvanEngine::Quaternion;
using OrvanEngine::Vector3;

void Reticule::OnPoolSpawned() {
    spinAngle = 0;
    tracker = nullptr;
    struckHero = false;
    outcome = static_cast<int32_t>(Outcome::Flying);
    if (const sr::Ref<OrvanEngine::Collider> collider = GetComponent<OrvanEngine::Collider>(); collider != nullptr)
        collider->set_enabled(true);
    if (visual == nullptr) return;
    visual->get_gameObject()->SetActive(true);
    if (const sr::Ref<OrvanEngine::Renderer> renderer = visual->GetComponent<OrvanEngine::Renderer>(); renderer != nullptr)
        renderer->set_enabled(true);
}

void Reticule::Launch(const sr::Ref<SplineTracker>& source, const sr::Ref<Spline>& lane, Vector3 launchPoint,
                      float height, float speed, float spin) {
    tracker = source->Clone();
    tracker->PlaceAtNearest(lane, tracker->get_Pose().position, speed);
    tracker->RefreshPose();
    spinAngle = 0;
    spinSpeed = spin;
    restOffset = Vector3(0, height, 0);
    launchOffset = launchPoint - tracker->get_Pose().position;
    elapsed = 0;
    struckHero = false;
    outcome = static_cast<int32_t>(Outcome::Flying);
    Step(0);
}

void Reticule::Spend() {
    if (const sr::Ref<OrvanEngine::Collider> collider = GetComponent<OrvanEngine::Collider>(); collider != nullptr)
        collider->set_enabled(false);
    if (visual != nullptr) visual->get_gameObject()->SetActive(false);
}

bool Reticule::Judge(Vector3 hero) {
    if (get_Outcome() != Outcome::Flying || tracker == nullptr) return false;
    if (struckHero) {
        outcome = static_cast<int32_t>(Outcome::Hit);
        return true;
    }
    const Vector3 forward = tracker->get_Pose().rotation * Vector3::get_forward();
    const float ahead = Vector3::Dot(get_transform()->get_position() - hero, forward);
    // Launched ahead of the hero it flies away from him.
    if (elapsed == 0 && ahead > 0) outcome = static_cast<int32_t>(Outcome::Away);
    else if (ahead > kPassedBy) outcome = static_cast<int32_t>(firedAtHero ? Outcome::Dodged : Outcome::Missed);
    return get_Outcome() != Outcome::Flying;
}

void Reticule::Update() {
    const float dt = OrvanEngine::Time::get_deltaTime();
    Step(dt);
    if (const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker(); hero != nullptr)
        if (Judge(hero->get_transform()->get_position()) && firedBy != nullptr)
            firedBy->RecordOutcome(sr::Ref<Reticule>(this));
    elapsed += dt;
}

void Reticule::Step(float dt) {
    if (tracker == nullptr) return;
    trackSpeed = tracker->get_Speed();
    tracker->Advance(trackSpeed * dt);
    tracker->RefreshPose();
    // A reticule that ran to the end of its lane is spent: it sits there
    // unseen, and the hero coming up runs through it, until the pool takes
    // it back.
    if (!tracker->get_Active()) {
        Spend();
        return;
    }
    const float t = Mathf::Clamp01(elapsed / std::max(descentTime, 0.001f));
    const TransformPose on = tracker->get_Pose();
    get_transform()->set_position(on.position + Vector3::Lerp(launchOffset, restOffset, t));
    get_transform()->set_rotation(on.rotation);
    if (visual == nullptr) return;
    visual->set_localRotation(Quaternion::AngleAxis(spinAngle, Vector3::get_forward()));
    spinAngle += spinSpeed * dt;
    const float grown = Mathf::Lerp(0.5f, 1.f, Mathf::Clamp01(elapsed / std::max(growTime, 0.001f)));
    visual->set_localScale(Vector3(grown, grown, grown));
}

}  // namespace Game
