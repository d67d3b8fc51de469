#pragma once
// Reports the environment phases in the run summary and the log, each line
// with its frame: "environment events" lists LevelReady, RunStartInfo with
// its section and EnvironmentPhaseChanged with the phase, in order;
// "environment lights" the lighting's first target colour at each phase;
// "environment visuals", once each phase's fades are over, the backdrop
// shown with its tint and the far hills' texture ("none" before any blend).
#include <string>

#include "Game/Menus/PresentationServices.h"
#include "Game/Scene/Environment/PhaseTextureBlend.h"
#include "Game/Scene/Environment/PhaseBackdropController.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class EnvironmentRunReport : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(EnvironmentRunReport, OrvanEngine::ScriptBehaviour);

protected:
    SR_METHOD(Awake);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    void Awake();
    void Update();
    void OnDestroy();

private:
    SR_METHOD(OnLevelReady);
    SR_METHOD(OnRunStartInfo);
    SR_METHOD(OnEnvironmentPhaseChanged);
    void OnLevelReady() { Note("LevelReady"); }
    void OnRunStartInfo(sr::Ref<System::Object> record);
    void OnEnvironmentPhaseChanged(EnvironmentPhase phase);
    static void Note(const std::string& event);

    SR_PRIVATE_FIELD(int32_t, pendingPhase) = -1;  // the phase whose fades are awaited
    SR_PRIVATE_FIELD(bool, visualsSought) = false;   // for the pending phase
    SR_PRIVATE_FIELD(sr::Ref<PhaseBackdropController>, backdrop);
    SR_PRIVATE_FIELD(sr::Ref<PhaseTextureBlend>, hills);
};

}  // namespace Game
