#pragma once
// Keeps the in-run hero model out of sight in the front end, and gives the
// run start its routines: the hero's leave from the menu (back in sight at
// the run's start, for leaveMenuTime seconds before the run), the hero's
// reset for the run, then a timed cue to a scene object (the alternate one
// while the gesture guide shows).
#include "Game/Framework/GameFlowManager.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class CharacterMenuAnimationsControl : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CharacterMenuAnimationsControl, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(float, introDelay) = 0;
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, introTarget);
    SR_FIELD(float, alternateIntroDelay) = 0;
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, alternateIntroTarget);
    SR_FIELD(float, leaveMenuTime) = 0;

    static OrvanEngine::Vector3 OutOfSight() { return OrvanEngine::Vector3(0, 10000.f, 0); }
    static void PlaceOutOfSight();
    // Stops this component's routines and returns a new reset routine.
    sr::Coro ResetForRun();
    sr::Coro RunIn();
    // The leave's first step, at once: the model back in sight at the run's
    // start; then LeaveMenu waits out leaveMenuTime.
    void LeaveMenuNow();
    sr::Coro LeaveMenu();

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnSceneReady);
    SR_METHOD(OnGameFlowStateSettled);
    void Awake();
    void OnDestroy();
    void OnSceneReady() { PlaceOutOfSight(); }
    void OnGameFlowStateSettled(GameFlowState state);
    sr::Coro ResetRoutine();
    sr::Coro CueAfter(sr::Ref<OrvanEngine::GameObject> target, float delay);
};

}  // namespace Game
