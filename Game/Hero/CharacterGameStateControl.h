#pragma once
// Switches the hero's components with the game flow's state: in the front
// end only the menu animations run; during a run the spline tracking, the
// animation control and the input controller; after a run none of them.
// Before switching it tells the run components the state through their
// OnFlowStateNotice method, when they have one. It never stops listening.
#include <cstdint>

#include "Game/Framework/GameFlowManager.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class CharacterGameStateControl : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CharacterGameStateControl, OrvanEngine::ScriptBehaviour);

public:
    using BehaviourArray = sr::Array<sr::Ref<OrvanEngine::Behaviour>>;
    using BehaviourTable = sr::Array<sr::Ref<BehaviourArray>>;

    // One entry per flow state; none for state 0 and for values past 3.
    SR_NONSERIALIZED_FIELD(sr::Ref<BehaviourTable>, behavioursByState);

    void BuildTable();
    static void SetEnabled(const sr::Ref<BehaviourArray>& behaviours, bool on);
    void ApplyState(int32_t state);
    // Calls OnFlowStateNotice(state) on each script component that has it
    // as a public method.
    static void NotifyState(const sr::Ref<BehaviourArray>& behaviours, int32_t state);
    // The entry of a state, or none.
    sr::Ref<BehaviourArray> Entry(int32_t state) const;

private:
    SR_METHOD(Awake);
    SR_METHOD(OnGameFlowStateSettled);
    SR_METHOD(OnGameFlowStateChanged);
    SR_METHOD(OnSceneReady);
    SR_METHOD(OnRunStarted);
    SR_METHOD(OnRunEnded);
    void Awake();
    void OnGameFlowStateChanged(GameFlowState state);
    void OnGameFlowStateSettled(GameFlowState state) { ApplyState(static_cast<int32_t>(state)); }
    void OnSceneReady();
    // The hero's signals of a run's start and end (the analytics follow them).
    void OnRunStarted();
    void OnRunEnded();
    template<class T>
    sr::Ref<OrvanEngine::Behaviour> Find();
};

}  // namespace Game
