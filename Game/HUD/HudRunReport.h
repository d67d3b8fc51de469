#pragma once
#include "Game/HUD/InRunHud.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Reports the in-run HUD in the run summary of a headless run: "hud
// elements" the number of elements its host has built, "hud panel" whether
// its panel is "shown" or "hidden", "hud switch" the HUD switch ("on",
// "off") and "hud score" the score label's text, each as it stands.
class HudRunReport : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(HudRunReport, OrvanEngine::ScriptBehaviour);

protected:
    SR_METHOD(Awake);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    void Awake();
    void Update();
    void OnDestroy();

private:
    SR_METHOD(OnHudReady);
    void OnHudReady(sr::Ref<InRunHud> host) { hud = host; }

    SR_PRIVATE_FIELD(sr::Ref<InRunHud>, hud);
};

}  // namespace Game
