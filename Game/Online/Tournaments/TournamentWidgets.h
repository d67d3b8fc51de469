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

}  // namespace Game
