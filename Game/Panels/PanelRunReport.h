#pragma once
#include <string_view>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The run's panels' report in a headless run: each resume request, finished
// countdown, revive offer toggle ("ReviveOfferToggle(true)") and decline,
// map goal reached and map reward granted ("MapRewardGranted(item id)"),
// under "panel events" of the run summary and in the log with its frame
// and the real time.
class PanelRunReport : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PanelRunReport, OrvanEngine::ScriptBehaviour);

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnResumeRequested);
    SR_METHOD(OnCountdownFinished);
    SR_METHOD(OnReviveOfferToggle);
    SR_METHOD(OnReviveDeclined);
    SR_METHOD(OnMapGoalReached);
    SR_METHOD(OnMapRewardGranted);
    void Awake();
    void OnDestroy();
    void OnResumeRequested();
    void OnCountdownFinished();
    void OnReviveOfferToggle(bool show);
    void OnReviveDeclined();
    void OnMapGoalReached();
    void OnMapRewardGranted(sr::Ref<System::Object> item);

    static void Note(std::string_view event);
};

// The pause panel's resume button: a halted run is asked to go on (the
// countdown then puts it back to playing); outside a halt it does nothing.
class RunResumeRelay : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RunResumeRelay, OrvanEngine::ScriptBehaviour);

public:
    SR_METHOD(ResumeRun);
    void ResumeRun();
};

}  // namespace Game
