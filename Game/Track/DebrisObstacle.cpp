#include "Game/Track/DebrisObstacle.h"

#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/EffectRegistry.h"
#include "Game/Track/Obstacles.h"
#include "Game/Track/RunObjectRegistry.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Rigidbody.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Bounds;
using OrvanEngine::Quaternion;
using OrvanEngine::Vector3;

sr::Ref<HitResponse> DebrisObstacle::MakeResolver() { return sr::New<DebrisObstacleResolver>(); }

void DebrisObstacle::Awake() {
    TrackObstacle::Awake();
    DebrisPool = FindPool(DebrisPoolName);
    if (DebrisPieces == nullptr) DebrisPieces = PrefabList::New();
    Flying = FlyingList::New();
    hiddenRenderers = System::Collections::Generic::List<sr::Ref<OrvanEngine::Renderer>>::New();
    hiddenColliders = System::Collections::Generic::List<sr::Ref<OrvanEngine::Collider>>::New();
}

void DebrisObstacle::OnSpawned(const sr::Ref<ReleaseHandler>& handler, const sr::Ref<System::Object>& context,
                               const sr::Ref<System::Object>& source) {
    // A broken instance comes back out of the pool whole.
    Restore();
    TrackObstacle::OnSpawned(handler, context, source);
}

void DebrisObstacle::SetVisible(bool visible) {
    if (!visible) {
        for (const auto& renderer : *get_gameObject()->GetComponentsInChildren<OrvanEngine::Renderer>()) {
            renderer->set_enabled(false);
            renderer->get_gameObject()->SetActive(false);
            hiddenRenderers->Add(renderer);
        }
        for (const auto& collider : *get_gameObject()->GetComponentsInChildren<OrvanEngine::Collider>()) {
            collider->set_enabled(false);
            hiddenColliders->Add(collider);
        }
    } else {
        // What the hiding switched off is no longer among the active
        // objects: it is shown again from the lists.
        for (const auto& renderer : *hiddenRenderers) {
            if (renderer == nullptr) continue;
            renderer->get_gameObject()->SetActive(true);
            renderer->set_enabled(true);
        }
        for (const auto& collider : *hiddenColliders)
            if (collider != nullptr) collider->set_enabled(true);
        hiddenRenderers->Clear();
        hiddenColliders->Clear();
    }
    if (IntactModel != nullptr) IntactModel->SetActive(visible);
}

void DebrisObstacle::HeroMotion(const sr::Ref<CharacterSplineTracker>& hero, Vector3& forward, float& speed) {
    forward = Vector3(0, 0, 0);
    speed = 0;
    if (hero == nullptr) return;
    speed = hero->get_TrackerSpeed();
    if (hero->get_Tracker() != nullptr) forward = hero->get_Tracker()->get_Pose().rotation * Vector3(0, 0, 1);
}

void DebrisObstacle::BreakAtHeroSpeed(const sr::Ref<CharacterSplineTracker>& hero) {
    Vector3 forward;
    float speed;
    HeroMotion(hero, forward, speed);
    Break(hero, forward * ((speed + speed * ForwardBoost) * 0.1f), forward * (speed * DustSpeedFactor));
}

void DebrisObstacle::Strike(const sr::Ref<CharacterSplineTracker>& hero, bool flag) {
    if (flag) {
        Break(hero);
        return;
    }
    Vector3 forward;
    float speed;
    HeroMotion(hero, forward, speed);
    if (HeroInvincible()) {
        const Bounds box = ColliderBox(get_gameObject());
        if (box.get_size() != Vector3(0, 0, 0)) PlayImpact(hero, box);
    }
    Break(hero, forward * ((speed + speed * ForwardBoost) * 0.1f), forward * (speed * DustSpeedFactor));
}

void DebrisObstacle::Break(const sr::Ref<CharacterSplineTracker>& hero, Vector3 burst, Vector3 drift) {
    const sr::Ref<OrvanEngine::Transform> at = hero != nullptr ? hero->get_transform() : get_transform();
    const Vector3 position = at->get_position();
    const Quaternion rotation = at->get_rotation();
    SetVisible(false);
    if (DebrisPool == nullptr) return;
    const Vector3 origin = position + Vector3(0, kOriginHeight, 0);
    if (DustEffect != nullptr) {
        if (const auto dust = DebrisPool->Spawn(DustEffect->get_transform(), origin, rotation); dust != nullptr) {
            RunObjectRegistry::Register(dust->get_gameObject());
            EffectRegistry::Play(dust->GetComponent<OrvanEngine::ParticleSystem>());
            FlyingEffect flying;
            flying.Effect = dust;
            flying.Velocity = drift;
            flying.Remaining = DustEffect->get_duration() + DustEffect->get_startLifetime();
            Flying->Add(flying);
        }
    }
    for (const sr::Ref<OrvanEngine::GameObject>& prefab : *DebrisPieces) {
        if (prefab == nullptr) continue;
        const auto piece = DebrisPool->Spawn(prefab->get_transform(), origin, get_transform()->get_rotation());
        if (piece == nullptr) continue;
        RunObjectRegistry::Register(piece->get_gameObject());
        const float tiltX = OrvanEngine::Random::Range(-kMaxTilt, kMaxTilt);
        const float tiltZ = OrvanEngine::Random::Range(-kMaxTilt, kMaxTilt);
        const Vector3 force = Quaternion::Euler(tiltX, 0, tiltZ) * Vector3(0, 1, 0) * UpForce + burst;
        if (const auto body = piece->GetComponent<OrvanEngine::Rigidbody>(); body != nullptr) {
            // A pooled piece comes back with the motion of its last fall.
            body->set_velocity(Vector3(0, 0, 0));
            body->set_angularVelocity(Vector3(0, 0, 0));
            body->AddForce(force, OrvanEngine::ForceMode::Impulse);
        }
        DebrisPool->Despawn(piece, DebrisLifetime);
    }
}

void DebrisObstacle::StepFlying(float deltaTime) {
    for (int32_t i = 0; i < Flying->get_Count();) {
        FlyingEffect entry = (*Flying)[i];
        entry.Remaining -= deltaTime;
        if (entry.Remaining <= 0) {
            if (DebrisPool != nullptr && entry.Effect != nullptr) DebrisPool->Despawn(entry.Effect);
            Flying->RemoveAt(i);
            continue;
        }
        if (entry.Effect != nullptr) entry.Effect->set_position(entry.Effect->get_position() + entry.Velocity * deltaTime);
        (*Flying)[i] = entry;
        ++i;
    }
}

void DebrisObstacle::Update() {
    StepFlying(OrvanEngine::Time::get_deltaTime());
    ReleaseIfOwnerGone();
}

}  // namespace Game
