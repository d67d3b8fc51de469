#pragma once
#include <cstdint>
#include <string_view>

#include "Game/Framework/GameFlowManager.h"
#include "Game/Rings/RingGroup.h"
#include "Game/Track/TrackTrigger.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class RingGroupManager : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RingGroupManager, OrvanEngine::ScriptBehaviour);

public:
    using GroupArray = sr::Array<sr::Ref<RingGroup>>;
    static constexpr int32_t kReservedGroups = 3;
    enum Flag : int32_t { kIdle = 1, kRunning = 2 };

    SR_FIELD(int32_t, trackGroupCount) = 5;
    SR_FIELD(int32_t, groupCapacity) = 20;
    SR_FIELD(float, ringHeight) = 0.8f;
    SR_FIELD(float, lineSpacing) = 2.f;
    SR_NONSERIALIZED_FIELD(int32_t, flags) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<GroupArray>, groups);
    SR_NONSERIALIZED_FIELD(int32_t, reservedTaken) = 0;

    // The manager of the running scene, or none.
    SR_STATIC_FIELD(sr::Ref<RingGroupManager>, Current);

    sr::Ref<RingGroup> FindFreeGroup() const;
    sr::Ref<RingGroup> TakeReservedGroup();
    void ResetAll();
    // A track piece goes back to its pool: the rings laid on it go with it.
    void ReleaseRingsUnder(const sr::Ref<OrvanEngine::Transform>& root);
    sr::Ref<GroupArray> get_Groups() const { return groups; }
    int32_t get_GroupCapacity() const { return groupCapacity; }
    float get_LineSpacing() const { return lineSpacing; }
    float get_RingHeight() const { return ringHeight; }

    // Builds the groups; Awake does it for a scene's manager.
    void Build();
    // The draw root's transform, or none before the track laid its root.
    static sr::Ref<OrvanEngine::Transform> FindDrawRoot();

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnDisable);
    SR_METHOD(OnGameFlowStateAnnounced);
    SR_METHOD(OnHeroPaceChanged);
    SR_METHOD(OnGameFlowStateSettled);

    void Awake();
    void OnDestroy();
    void OnDisable() { flags &= kIdle; }
    void OnGameFlowStateAnnounced(GameFlowState) { RunReset(); }
    void OnHeroPaceChanged(sr::Ref<System::Object>);
    void OnGameFlowStateSettled(GameFlowState) { PassCheck(); }
    void RunReset();
    void PassCheck();
};

}  // namespace Game
