#include "Game/Track/Obstacles.h"

#include "Game/Audio/GameAudioManager.h"
#include "Game/Hero/CharacterHandling.h"
#include "Game/Hero/CharacterMotionStates.h"
#include "Game/Hero/SwipeLaneChangeState.h"
#include "Game/Hero/JumpState.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/EffectRegistry.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Boosts/TimedPowerupStates.h"
#include "Game/Framework/EventBus.h"
#include "Game/Track/RunObjectRegistry.h"
#include "Game/Track/SplineTracker.h"
#include "Kits/Pool/PoolManager.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Rigidbody.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Bounds;
using OrvanEngine::Quaternion;
using OrvanEngine::Vector3;

// ---- what the obstacles share

bool TrackObstacle::HeroInvincible() { return MarkerEventState::get_IsActive() || TimedEffectState::get_IsActive(); }

sr::Ref<PoolKit::SpawnPool> TrackObstacle::FindPool(std::string_view name) {
    sr::Ref<PoolKit::SpawnPool> pool;
    PoolKit::PoolManager::get_Pools()->TryGetValue(sr::Str(name), pool);
    return pool;
}

Bounds TrackObstacle::ColliderBox(const sr::Ref<OrvanEngine::GameObject>& root) {
    Bounds box(Vector3(0, 0, 0), Vector3(0, 0, 0));
    bool first = true;
    for (const auto& collider : *root->GetComponentsInChildren<OrvanEngine::Collider>()) {
        if (first) box = collider->get_bounds();
        else box.Encapsulate(collider->get_bounds());
        first = false;
        collider->set_enabled(false);
    }
    return box;
}

void TrackObstacle::Awake() {
    Resolver = MakeResolver();
    EffectsPool = FindPool(EffectsPoolName);
}

void TrackObstacle::WatchOwner(const sr::Ref<System::Object>& ownerData, const sr::Ref<System::Object>& owner) {
    Owner = owner;
    OwnerData = ownerData;
    ReleaseWhenOwnerGone = true;
}

void TrackObstacle::ReleaseIfOwnerGone() {
    if (ReleaseWhenOwnerGone && Owner == nullptr) Release();
}

void TrackObstacle::OnStruck(sr::Ref<System::Object> args) {
    const auto* array = dynamic_cast<sr::Array<sr::Ref<System::Object>>*>(args.get());
    sr::Ref<CharacterSplineTracker> hero;
    bool flag = false;
    if (array != nullptr && array->Length() >= 2) {
        hero = sr::Ref<CharacterSplineTracker>(dynamic_cast<CharacterSplineTracker*>((*array)[0].get()));
        flag = sr::Unbox<bool>((*array)[1]);
    }
    Strike(hero, flag);
}

void TrackObstacle::HideRenderers() {
    for (const auto& renderer : *get_gameObject()->GetComponentsInChildren<OrvanEngine::Renderer>())
        renderer->set_enabled(false);
}

void TrackObstacle::PlayImpact(const sr::Ref<CharacterSplineTracker>& hero, const Bounds& box) {
    if (ImpactEffect == nullptr || EffectsPool == nullptr) return;
    Quaternion rotation = get_transform()->get_rotation();
    if (hero != nullptr && hero->get_Tracker() != nullptr) rotation = hero->get_Tracker()->get_Pose().rotation;
    const auto instance = EffectsPool->Spawn(ImpactEffect->get_transform(), get_transform()->get_position(), rotation);
    if (instance == nullptr) return;
    instance->set_position(box.get_center());
    instance->set_localScale(box.get_size());
    EffectRegistry::Play(instance->GetComponent<OrvanEngine::ParticleSystem>());
    EffectsPool->Despawn(instance, ImpactEffect->get_duration() + ImpactEffect->get_startLifetime());
}

// ---- the wall

sr::Ref<HitResponse> Wall::MakeResolver() { return sr::New<WallResolver>(sr::Ref<Wall>(this)); }

// q: the wall's position seen in its own frame, turned so that the track's
// forward is -z and up is y.
namespace {
Vector3 TrackFrame(const sr::Ref<OrvanEngine::Transform>& transform) {
    const Quaternion inverse = Quaternion::Inverse(transform->get_rotation());
    return Quaternion::AngleAxis(-90.f, Vector3(1, 0, 0)) * (inverse * transform->get_position());
}

sr::Ref<OrvanEngine::Collider> FirstCollider(const sr::Ref<OrvanEngine::GameObject>& root) {
    const auto colliders = root->GetComponentsInChildren<OrvanEngine::Collider>();
    return colliders->Length() == 0 ? nullptr : (*colliders)[0];
}
}  // namespace

HitResponseKind Wall::JumpOutcome() {
    const auto transform = get_transform();
    const Vector3 p = transform->get_position(), q = TrackFrame(transform);
    const auto collider = FirstCollider(get_gameObject());
    const Bounds b = collider == nullptr ? Bounds(p, Vector3(0, 0, 0)) : collider->get_bounds();
    return q.z < 0 || p.y < b.get_center().y - b.get_size().y + 0.3f ? HitResponseKind::BossHit
                                                                      : HitResponseKind::Fatal;
}

HitResponseKind Wall::SwipeOutcome(float sideClearance) {
    const auto transform = get_transform();
    const Vector3 q = TrackFrame(transform);
    const auto collider = FirstCollider(get_gameObject());
    const Vector3 extents = collider == nullptr ? Vector3(0, 0, 0) : collider->get_bounds().get_extents();
    const Vector3 e = Quaternion::Inverse(transform->get_rotation()) * extents;
    const float limit = e.x + (0.4f - sideClearance);
    return q.x > limit || q.x < -limit ? HitResponseKind::BossHit : HitResponseKind::Fatal;
}

void WallResolver::Decide(const sr::Ref<System::Object>& state, bool, bool, float) {
    if (TrackObstacle::HeroInvincible()) {
        kind = HitResponseKind::Defeat;
        return;
    }
    const sr::Class* klass = state.get() == nullptr ? nullptr : state->GetClass();
    if (klass == JumpState::StaticClass()) kind = wall->JumpOutcome();
    else if (klass == SwipeLaneChangeState::StaticClass()) {
        const auto handling = PlayerCharacter::get_Handling();
        kind = wall->SwipeOutcome(handling == nullptr ? 0.f : handling->SideClearance);
    } else kind = HitResponseKind::Fatal;
}

void Wall::Strike(const sr::Ref<CharacterSplineTracker>& hero, bool flag) {
    if (HeroInvincible()) {
        EventBus::Send<Events::SpawnableSignal>();
        HideRenderers();
        const Bounds box = ColliderBox(get_gameObject());
        if (!flag && box.get_size() != Vector3(0, 0, 0)) PlayImpact(hero, box);
    }
    if (SmashSfx != nullptr) GameAudioManager::PlaySfx(SmashSfx, false);
    Release();
}

// ---- the breakable obstacle

sr::Ref<HitResponse> BreakableObstacle::MakeResolver() { return sr::New<BreakableObstacleResolver>(); }

void BreakableObstacle::Strike(const sr::Ref<CharacterSplineTracker>& hero, bool flag) {
    if (!flag) {
        HideRenderers();
        const Bounds box = ColliderBox(get_gameObject());
        if (box.get_size() != Vector3(0, 0, 0)) PlayImpact(hero, box);
    }
    Release();
}

void DebrisObstacleResolver::Decide(const sr::Ref<System::Object>&, bool hasRings, bool inGrace, float) {
    if (inGrace) kind = HitResponseKind::NoHit;
    else if (TrackObstacle::HeroInvincible()) kind = HitResponseKind::Defeat;
    else if (hasRings) kind = HitResponseKind::Stumble;
    else kind = Lethal();
}

// ---- the debris obstacle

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

// ---- the sound relay

void ObstacleSfxRelay::Play() {
    if (Clip != nullptr) GameAudioManager::PlaySfx(Clip, false);
}

}  // namespace Game
