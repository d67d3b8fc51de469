#pragma once
// Small stand-alone components of the menu scenes: the self-destroyer, the label of the active record's
// counter and the tournament's availability.

#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class SelfDestroyer : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(SelfDestroyer, OrvanEngine::ScriptBehaviour);

public:
    void DestroySelf();

private:
    SR_METHOD(DestroySelf);
};

// The label's localized text, as a format, filled with the active record's
// counter when the component becomes active.
class ActiveCounterLabel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ActiveCounterLabel, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<Panelkit::UILabel>, label);
    void Refresh();

private:
    SR_METHOD(OnEnable);
    void OnEnable() { Refresh(); }
};

class TournamentOfferCheck : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TournamentOfferCheck, OrvanEngine::ScriptBehaviour);

public:
    // A tournament manager exists and may offer its tournament.
    static bool IsAvailable();

private:
    SR_STATIC_METHOD(IsAvailable);
};

}  // namespace Game
