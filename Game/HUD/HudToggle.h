#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Shows and hides a HUD object with the HUD's toggle message
// (Names::HudToggleMessage): each toggle flips `content` active, or, with
// no content, switches the widgets on the object and below it on or off.
// With `playOnly` the object stays as it is and its animation plays from
// its start (a one-shot effect, or a popup's entrance).
class HudToggle : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(HudToggle, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, content);
    SR_FIELD(bool, startShown) = false;
    SR_FIELD(bool, playOnly) = false;

    bool get_Shown() const { return shown; }

    SR_METHOD(OnHudToggle);
    void OnHudToggle();

protected:
    SR_METHOD(Awake);
    void Awake();

private:
    void Apply();
    SR_PRIVATE_FIELD(bool, shown) = false;
};

// The sign by the run's ring counter that the run's rings are doubled at
// its end (a rewarded offer claimed before it): `target` is shown exactly
// while the doubling is on, from the claim (taken by the run's start) until
// the run's results take it; so from the HUD's first frame of that run,
// whichever comes first of the HUD's showing and the run's start.
class DoubledRingsSign : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(DoubledRingsSign, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, target);

protected:
    SR_METHOD(OnEnable);
    void OnEnable() { Apply(); }
    SR_METHOD(Update);
    void Update() { Apply(); }

private:
    void Apply();
};

}  // namespace Game
