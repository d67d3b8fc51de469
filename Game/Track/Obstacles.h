#pragma once
// Obstacles on the track. A wall decides a contact by the hero's move: a
// jump clears it only from above its top, a swipe only past its side; while
// the hero is invincible he smashes it. Struck, it hides and goes back to
// its generator.
#include <string_view>

#include "Game/Enemies/Enemy.h"
#include "Game/Track/SpawnableObject.h"
#include "Kits/Pool/SpawnPool.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/Bounds.h"
#include "ScriptAPI/ParticleSystem.h"

namespace Game {

class CharacterSplineTracker;

class Wall : public TemplateSpawnable {
    SR_CLASS(Wall, TemplateSpawnable);

public:
    static constexpr std::string_view EffectsPoolName = "Effects";
    static constexpr std::string_view StruckMessage = "OnStruck";
    static constexpr std::string_view SpawnableSignal = "SpawnableSmashed";

    SR_NONSERIALIZED_FIELD(bool, ReleaseWhenOwnerGone) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<PoolKit::SpawnPool>, EffectsPool);
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, ImpactEffect);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Object>, Owner);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Object>, OwnerData);
    // The smash every wall plays, shared by them all.
    SR_STATIC_FIELD(sr::Ref<OrvanEngine::AudioClip>, SmashSfx);

    void WatchOwner(const sr::Ref<System::Object>& ownerData, const sr::Ref<System::Object>& owner);
    // The contact's outcome of a jump and of a side swipe: code 6 when the
    // wall stands behind the hero or its top lies low enough (the jump) or
    // the hero passes beyond its side (the swipe), else fatal.
    HitResponseKind JumpOutcome();
    HitResponseKind SwipeOutcome(float sideClearance);
    // The hero strikes the wall (arguments: his tracking, a flag).
    void OnStruck(sr::Ref<System::Object> args);
    void Strike(const sr::Ref<CharacterSplineTracker>& hero, bool flag);

    // The bounds of all colliders of the active hierarchy, switching each
    // off; an empty box at the origin without any.
    static OrvanEngine::Bounds ColliderBox(const sr::Ref<OrvanEngine::GameObject>& root);
    static bool HeroInvincible();

protected:
    SR_METHOD(Awake);
    void Awake() override;

private:
    SR_METHOD(Update);
    SR_METHOD(OnStruck);
    void Update();
    void PlayImpact(const sr::Ref<CharacterSplineTracker>& hero, const OrvanEngine::Bounds& box);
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

}  // namespace Game
