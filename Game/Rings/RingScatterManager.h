#pragma once
#include <cstdint>
#include <string_view>

#include "Game/Rings/RingGroup.h"
#include "Game/Rings/RingGroupManager.h"
#include "Game/Rings/RingScatter.h"
#include "Game/Rings/ScatterBody.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/Collision.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rigidbody.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class RingScatterManager : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RingScatterManager, OrvanEngine::ScriptBehaviour);

public:
    using GroupArray = sr::Array<sr::Ref<ScatterGroup>>;
    static constexpr float kFollowRate = 15.f;
    static constexpr float kLookAhead = 5.f;

    SR_NONSERIALIZED_FIELD(sr::Ref<GroupArray>, scatterGroups);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, anchorObject);
    SR_FIELD(sr::Ref<OrvanEngine::AudioClip>, scatterClip);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, bodyPrefab);
    SR_FIELD(sr::Ref<System::String>, launchPartName);
    SR_FIELD(int32_t, maxRingsPerGroup) = 20;
    SR_FIELD(int32_t, groupCount) = 3;
    SR_FIELD(float, lifetime) = 3.f;
    SR_NONSERIALIZED_FIELD(sr::Ref<RingGroupManager>, rings);

    // The groups, their objects and bodies; Awake does it.
    void Init();
    // The first idle group, else the one scattered longest ago.
    sr::Ref<ScatterGroup> ChooseGroup() const;
    // Launches the held rings from the hero along the track ahead; the
    // rings launched.
    int32_t Scatter(const sr::Ref<ScatterGroup>& group, int32_t held);
    void StepGroups(float deltaTime);
    void SetFrozen(bool frozen);

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(Update);
    SR_METHOD(OnHeroHit);
    SR_METHOD(OnRunStarted);
    SR_METHOD(OnHeroStateExited);
    void Awake();
    void OnDestroy();
    void Update();
    void OnHeroHit();
    void OnRunStarted();
    void OnHeroStateExited() { SetFrozen(true); }
    void End(const sr::Ref<ScatterGroup>& group);
    void CreateBodies(const sr::Ref<ScatterGroup>& group, bool physics);
};

}  // namespace Game
