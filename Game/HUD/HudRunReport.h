#pragma once
#include <string>

#include "Game/HUD/InRunHud.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Reports the in-run HUD in the run summary of a headless run: "hud
// elements" the number of elements its host has built, "hud panel" whether
// its panel is "shown" or "hidden", "hud switch" the HUD switch ("on",
// "off") and "hud score" the score label's text, each as it stands; and,
// as "frame=N ..." entries each time it changes on screen, what the HUD
// shows: "hud popups" a popup's text, "hud multiplier" the score's and the
// tally's multiplier labels, "hud zone markers" a zone's marker shown or
// hidden, "hud rival" the rival's prompt (name, gap and rank) or its
// hiding, "hud unlock prompts" the unlock prompt and the token count,
// "hud meter" the boost meter's panel, its full state and its activity,
// "hud gesture prompts" the gesture prompt on screen (its sprite's name) or
// "none", and "hud labels" the paths of the HUD's labels on screen (under
// its root, space-separated).
class HudRunReport : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(HudRunReport, OrvanEngine::ScriptBehaviour);

public:
    using TextTable = System::Collections::Generic::StringDictionary;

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

    void ReportChanges();
    // Appends "frame=N text" to the list when the text differs from the
    // last one seen under the slot (an empty text is only remembered).
    void Note(const std::string& list, const std::string& slot, const std::string& text);

    SR_PRIVATE_FIELD(sr::Ref<InRunHud>, hud);
    SR_PRIVATE_FIELD(sr::Ref<TextTable>, seen);
};

}  // namespace Game
