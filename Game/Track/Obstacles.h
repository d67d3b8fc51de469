#pragma once
// Obstacles on the track. Each decides a contact through its own resolver
// and, struck by the hero (the hero's tracking and a flag come with the
// strike), hides and plays its effects. A wall's outcome depends on the
// hero's move: a jump clears it only from above its top, a swipe only past
// its side; while the hero is invincible he smashes it. A breakable
// obstacle vanishes with an impact; both go back to their generator at
// once. A debris obstacle bursts into pooled pieces and a drifting dust
// and stays out, hidden, until its owner is gone or everything is taken
// back. The sound relay plays a clip on an animation's events.
#include <cstdint>
#include <string_view>

#include "Game/Enemies/Enemy.h"
#include "Game/Track/SpawnableObject.h"
#include "Kits/Pool/SpawnPool.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/Bounds.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Transform.h"

namespace Game {

class CharacterSplineTracker;

// What the obstacles share: the owner whose lifetime they may follow, the
// pool of their impact effect and the effect itself.
class TrackObstacle : public TemplateSpawnable {
    SR_CLASS(TrackObstacle, TemplateSpawnable);

public:
    static constexpr std::string_view EffectsPoolName = "Effects";
    // The hero's strike (arguments: his tracking, a flag); a smash while
    // invincible sends SpawnableSignal.
    static constexpr std::string_view StruckMessage = "OnStruck";

    SR_NONSERIALIZED_FIELD(bool, ReleaseWhenOwnerGone) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<PoolKit::SpawnPool>, EffectsPool);
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, ImpactEffect);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Object>, Owner);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Object>, OwnerData);

    void WatchOwner(const sr::Ref<System::Object>& ownerData, const sr::Ref<System::Object>& owner);
    sr::Ref<System::Object> get_Owner() const { return Owner; }
    void set_Owner(const sr::Ref<System::Object>& value) { Owner = value; }
    sr::Ref<System::Object> get_OwnerData() const { return OwnerData; }
    void set_OwnerData(const sr::Ref<System::Object>& value) { OwnerData = value; }
    // The strike's handler and its unpacked form.
    void OnStruck(sr::Ref<System::Object> args);
    virtual void Strike(const sr::Ref<CharacterSplineTracker>&, bool) {}

    // The bounds of all colliders of the active hierarchy, switching each
    // off; an empty box at the origin without any.
    static OrvanEngine::Bounds ColliderBox(const sr::Ref<OrvanEngine::GameObject>& root);
    static bool HeroInvincible();
    // The pool kit's pool of the name, or none.
    static sr::Ref<PoolKit::SpawnPool> FindPool(std::string_view name);

protected:
    SR_METHOD(Awake);
    SR_METHOD(Update);
    SR_METHOD(OnStruck);
    // The resolver of the obstacle's kind and the effects' pool.
    void Awake() override;
    virtual sr::Ref<HitResponse> MakeResolver() = 0;
    virtual void Update() { ReleaseIfOwnerGone(); }
    void ReleaseIfOwnerGone();
    // The prefab's effect from the effects pool, fitted to the box, turned
    // as the hero's tracker and taken back once it has played; nothing
    // without the prefab (or with an empty box, which the callers skip).
    void PlayImpact(const sr::Ref<CharacterSplineTracker>& hero, const OrvanEngine::Bounds& box);
    void HideRenderers();
};

class Wall : public TrackObstacle {
    SR_CLASS(Wall, TrackObstacle);
    SR_ATTRIBUTE(sr::Attr<OrvanEngine::ComponentMenuPathAttribute>(sr::Str("Game/Obstacles/Wall")));

public:
    // The smash every wall plays, shared by them all.
    SR_STATIC_FIELD(sr::Ref<OrvanEngine::AudioClip>, SmashSfx);

    // The contact's outcome of a jump and of a side swipe: code 6 when the
    // wall stands behind the hero or its top lies low enough (the jump) or
    // the hero passes beyond its side (the swipe), else fatal.
    HitResponseKind JumpOutcome();
    HitResponseKind SwipeOutcome(float sideClearance);
    // While the hero is invincible: the smash is told, the wall hidden and,
    // without the flag, its impact played. Always the smash sound and the
    // release.
    void Strike(const sr::Ref<CharacterSplineTracker>& hero, bool flag) override;

protected:
    sr::Ref<HitResponse> MakeResolver() override;
};

class WallResolver : public HitResponse {
    SR_CLASS(WallResolver, HitResponse);

public:
    WallResolver() : HitResponse(HitResponseKind::Fatal) {}
    explicit WallResolver(sr::Ref<Wall> owner) : HitResponse(HitResponseKind::Fatal), wall(std::move(owner)) {}
    SR_NONSERIALIZED_FIELD(sr::Ref<Wall>, wall);

protected:
    void Decide(const sr::Ref<System::Object>& state, bool, bool, float) override;
};

class BreakableObstacle : public TrackObstacle {
    SR_CLASS(BreakableObstacle, TrackObstacle);

public:
    // Without the flag: hidden and its impact played. Always released.
    void Strike(const sr::Ref<CharacterSplineTracker>& hero, bool flag) override;

protected:
    sr::Ref<HitResponse> MakeResolver() override;
};

// A dust effect drifting away from a broken obstacle.
struct FlyingEffect {
    SR_STRUCT(FlyingEffect);

public:
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, Effect);
    SR_FIELD(OrvanEngine::Vector3, Velocity);
    SR_FIELD(float, Remaining) = 0;
};

class DebrisObstacle : public TrackObstacle {
    SR_CLASS(DebrisObstacle, TrackObstacle);

public:
    static constexpr std::string_view DebrisPoolName = "Debris";
    static constexpr float kOriginHeight = 2.f;
    static constexpr float kMaxTilt = 30.f;
    using PrefabList = System::Collections::Generic::List<sr::Ref<OrvanEngine::GameObject>>;
    using FlyingList = System::Collections::Generic::List<FlyingEffect>;

    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, IntactModel);
    SR_FIELD(sr::Ref<PrefabList>, DebrisPieces);
    SR_FIELD(float, ForwardBoost) = 0.5f;
    SR_FIELD(float, UpForce) = 0.5f;
    SR_FIELD(float, DebrisLifetime) = 5.f;
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, DustEffect);
    SR_FIELD(float, DustSpeedFactor) = 0.5f;
    SR_NONSERIALIZED_FIELD(sr::Ref<PoolKit::SpawnPool>, DebrisPool);
    SR_NONSERIALIZED_FIELD(sr::Ref<FlyingList>, Flying);
    // What SetVisible(false) hid, shown again by Restore.
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Collections::Generic::List<sr::Ref<OrvanEngine::Renderer>>>, hiddenRenderers);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Collections::Generic::List<sr::Ref<OrvanEngine::Collider>>>, hiddenColliders);

    void OnSpawned(const sr::Ref<ReleaseHandler>& handler, const sr::Ref<System::Object>& context,
                   const sr::Ref<System::Object>& source) override;
    void SetVisible(bool visible);
    void Restore() { SetVisible(true); }
    // With the flag a plain break; else the debris flies with the hero's
    // speed and, while he is invincible, the impact plays.
    void Strike(const sr::Ref<CharacterSplineTracker>& hero, bool flag) override;
    void Break(const sr::Ref<CharacterSplineTracker>& hero) { Break(hero, {}, {}); }
    void BreakAtHeroSpeed(const sr::Ref<CharacterSplineTracker>& hero);
    // Hidden; from two units above the hero the dust (drifting) and one
    // pooled piece per prefab, each pushed up at a random tilt plus the
    // burst and taken back after DebrisLifetime.
    void Break(const sr::Ref<CharacterSplineTracker>& hero, OrvanEngine::Vector3 burst, OrvanEngine::Vector3 drift);
    // The drifting dust of one frame: gone once its time is over.
    void StepFlying(float deltaTime);

protected:
    SR_METHOD(Awake);
    SR_METHOD(Update);
    void Awake() override;
    void Update() override;
    sr::Ref<HitResponse> MakeResolver() override;

private:
    // The hero tracker's forward and speed (0 while its tracking is off).
    static void HeroMotion(const sr::Ref<CharacterSplineTracker>& hero, OrvanEngine::Vector3& forward, float& speed);
};

// The debris and breakable obstacles' rule: nothing in the hero's grace,
// a defeat while he is invincible, a stumble with rings, else the kind's
// lethal outcome.
class DebrisObstacleResolver : public HitResponse {
    SR_CLASS(DebrisObstacleResolver, HitResponse);

public:
    DebrisObstacleResolver() : HitResponse(HitResponseKind::Fatal) {}

protected:
    void Decide(const sr::Ref<System::Object>&, bool hasRings, bool inGrace, float) override;
    virtual HitResponseKind Lethal() const { return HitResponseKind::Fatal; }
};

class BreakableObstacleResolver : public DebrisObstacleResolver {
    SR_CLASS(BreakableObstacleResolver, DebrisObstacleResolver);

protected:
    HitResponseKind Lethal() const override { return HitResponseKind::BossHit; }
};

// Plays its clip through the game's audio on any of three animation events.
class ObstacleSfxRelay : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ObstacleSfxRelay, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::AudioClip>, Clip);

    void PlaySfx1() { Play(); }
    void PlaySfx2() { Play(); }
    void PlaySfx3() { Play(); }

private:
    SR_METHOD(PlaySfx1);
    SR_METHOD(PlaySfx2);
    SR_METHOD(PlaySfx3);
    void Play();
};

}  // namespace Game
