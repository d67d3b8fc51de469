#pragma once
#include <string_view>

#include "Game/Enemies/Enemy.h"
#include "Game/Track/SpawnableObject.h"
#include "Game/Track/TrackObstacle.h"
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

}  // namespace Game
