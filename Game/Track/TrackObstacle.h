#pragma once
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

}  // namespace Game
