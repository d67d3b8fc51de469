#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The gesture tutorial's prompts: one animated object per gesture kind
// (0 to 3; 4 is none). Showing one hides the others and plays its animation
// from the start with the prompt sound; a pause keeps the animation's time
// and the resume goes on from it, silently. Nothing shows while the HUD's
// switch (InRunHudPanel::HudEnabled) is off. Hide takes down whatever shows,
// whether the switch is on or off: the one asking for a gesture calls it once
// the gesture's window is over, so no prompt outlives its ask. Menu path
// "Game/UI/GesturesHUD".
class GesturesHUD : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(GesturesHUD, OrvanEngine::ScriptBehaviour);

public:
    using ObjectRef = sr::Ref<OrvanEngine::GameObject>;
    static constexpr int32_t kNone = 4;
    static constexpr int32_t kKinds = 5;  // the gesture kinds with none

    SR_FIELD(ObjectRef, promptD);  // kind 3
    SR_FIELD(ObjectRef, promptB);  // kind 1
    SR_FIELD(ObjectRef, promptA);  // kind 0
    SR_FIELD(ObjectRef, promptC);  // kind 2
    SR_FIELD(sr::Ref<OrvanEngine::AudioClip>, promptClip);

    ObjectRef get_Item(int32_t kind) const { return (*prompts)[kind]; }
    void set_Item(int32_t kind, const ObjectRef& prompt) { (*prompts)[kind] = prompt; }
    static void Show(int32_t kind);
    static void SetPaused(bool paused);
    static void Hide();
    void ShowPrompt(int32_t kind);
    void PausePrompt(bool paused);
    void HideAll();
    int32_t get_Current() const { return current; }

    SR_STATIC_FIELD(sr::Ref<GesturesHUD>, Instance);

protected:
    SR_METHOD(Awake);
    void Awake();

private:
    SR_PRIVATE_FIELD(sr::Ref<sr::Array<ObjectRef>>, prompts);
    SR_PRIVATE_FIELD(int32_t, current) = kNone;
    SR_PRIVATE_FIELD(float, pausedTime) = 0.f;
};

}  // namespace Game
