#pragma once
#include <cstdint>

#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/TimeSpan.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The time left of the schedule ("26:03:04"), once a second while it is
// open; at 0 the label and the extra object go off and it keeps asking.
// It marks itself on disable and starts again on enable.
class TournamentCountdownLabel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TournamentCountdownLabel, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<System::String>, textKey);
    SR_FIELD(bool, refreshOnEvent) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, text);
    SR_NONSERIALIZED_FIELD(bool, restartPending) = false;
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, extraObject);

    void StartCountdown();
    void RestartIfPending();
    void MarkRestartPending() { restartPending = true; }
    // The format's one value: hours (days counted in), minutes, seconds.
    static sr::Ref<System::String> TimeText(System::TimeSpan remaining);
    // One step of the countdown.
    void Show(System::TimeSpan remaining);

private:
    SR_METHOD(Start);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnProgressCheckpoint);
    SR_METHOD(CountdownRoutine);
    void Start();
    void OnEnable() { RestartIfPending(); }
    void OnDisable() { MarkRestartPending(); }
    void OnDestroy();
    void OnProgressCheckpoint() { RestartIfPending(); }
    sr::Coro CountdownRoutine();
};

}  // namespace Game
