#pragma once
// The tournament's small widgets in the menus: a label cycling through the
// settings' four texts on real time, the manager's state or last failure,
// the badge of pending challenges and the countdown of the schedule.
#include <cstdint>

#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/TimeSpan.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Each text stays `interval` real seconds, in the order Text1, Text2,
// Text4, Text3; an empty one shows the fallback.
class RotatingTextLabel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RotatingTextLabel, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(float, interval) = 5.f;
    SR_NONSERIALIZED_FIELD(int32_t, lastIndex) = -1;
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UILabel>, label);

    // The step of the cycle at that real time.
    int32_t IndexAt(float realtime) const;
    static sr::Ref<System::String> TextOf(int32_t index);
    void SetText(const sr::Ref<System::String>& text);

private:
    SR_METHOD(Awake);
    SR_METHOD(Update);
    void Awake();
    void Update();
};

// Off in Idle without a failure; otherwise the failure's text or the
// state's name.
class TournamentStatusLabel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TournamentStatusLabel, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UILabel>, label);

private:
    SR_METHOD(Awake);
    SR_METHOD(Update);
    void Awake();
    void Update();
};

// Hidden until the challenge count is above 0, then showing it.
class ChallengeCountBadge : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ChallengeCountBadge, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UILabel>, label);
    SR_NONSERIALIZED_FIELD(bool, shown) = true;
    SR_NONSERIALIZED_FIELD(int32_t, lastCount) = 0;

    // Every widget below the badge, inactive ones too, goes on or off.
    void Show(bool value);

private:
    SR_METHOD(Awake);
    SR_METHOD(Update);
    void Awake();
    void Update();
};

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
