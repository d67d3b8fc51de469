#pragma once
// The track object of one daily challenge, one prefab a challenge told apart
// by its index. The templates place the prefab of the challenge the daily
// challenges pick; the hero collects it by touching it or by passing close
// (the challenges' homing). A collected token stays hidden and without
// collision until its track piece takes it back; the next placement shows
// it again, raised 2 units along its up direction from the new spawn point.
#include <cstdint>

#include "Game/Track/SpawnableObject.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Renderer.h"

namespace Game {

class DailyChallengeToken : public SpawnableObject {
    SR_CLASS(DailyChallengeToken, SpawnableObject);

public:
    using RendererArray = sr::Array<sr::Ref<OrvanEngine::Renderer>>;
    static constexpr float kLift = 2.f;

    // When set, the parts below are taken as authored and never looked up.
    SR_FIELD(bool, partsAssigned) = false;
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, effect);
    SR_FIELD(sr::Ref<OrvanEngine::Collider>, tokenCollider);
    SR_FIELD(sr::Ref<RendererArray>, renderers);
    SR_FIELD(int32_t, challengeIndex) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Object>, placementContextB);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Object>, placementContextA);

    int32_t get_ChallengeIndex() const { return challengeIndex; }
    sr::Ref<System::Object> get_PlacementContextA() const { return placementContextA; }
    void set_PlacementContextA(const sr::Ref<System::Object>& value) { placementContextA = value; }
    sr::Ref<System::Object> get_PlacementContextB() const { return placementContextB; }
    void set_PlacementContextB(const sr::Ref<System::Object>& value) { placementContextB = value; }

    void OnSpawned(const sr::Ref<ReleaseHandler>& handler, const sr::Ref<System::Object>& contextA,
                   const sr::Ref<System::Object>& contextB) override;
    // Stops the effect, tells the daily challenges and hides the token.
    void Collect();
    void Show() { SetShown(true); }
    void Hide() { SetShown(false); }
    // The first particle system of the object or its children, its own
    // collider and every renderer of it and its children.
    void CacheParts();

private:
    SR_METHOD(Awake);
    SR_METHOD(Collect);
    void Awake() { EnsureParts(); }
    void EnsureParts() {
        if (!partsAssigned) CacheParts();
    }
    void SetShown(bool shown);
};

}  // namespace Game
