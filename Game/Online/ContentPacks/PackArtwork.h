#pragma once
// Pictures of the current pack on the screens: each entry binds a texture
// widget to one of the pack's asset slots, with a fallback object shown
// instead while there is no pack picture; a visible fallback rolls away
// as the pack picture rolls in.
#include <cstdint>

#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class PackArtworkEntry : public System::Object {
    SR_CLASS(PackArtworkEntry, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, Owner);  // not used here
    SR_FIELD(int32_t, Slot) = 6;                        // 6: no pack picture
    SR_FIELD(sr::Ref<Panelkit::UITexture>, Widget);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, Fallback);
    SR_FIELD(bool, Animate) = false;
};

class PackArtwork : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PackArtwork, OrvanEngine::ScriptBehaviour);

public:
    using EntryList = System::Collections::Generic::List<sr::Ref<PackArtworkEntry>>;
    static constexpr float kRollSeconds = 0.3f;

    SR_FIELD(sr::Ref<EntryList>, Entries);

    void Refresh();
    void HideAll();
    void ShowFallbacks();
    static void ShowFallback(const sr::Ref<OrvanEngine::GameObject>& fallback, const sr::Ref<Panelkit::UITexture>& widget);
    void ShowSlot(int32_t slot, const sr::Ref<Panelkit::UITexture>& widget,
                  const sr::Ref<OrvanEngine::GameObject>& fallback, bool animate);
    // Grows the target from a flat line to full height (show), or shrinks it
    // to a line and hides it; one step a frame.
    static sr::Coro RollScale(sr::Ref<OrvanEngine::GameObject> target, bool show, float duration);

protected:
    SR_METHOD(Start);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    void Start();
    void OnEnable() { Refresh(); }
    void OnDisable() { HideAll(); }

private:
    SR_METHOD(OnPackChanged);
    SR_METHOD(OnActivePackSet);
    SR_METHOD(OnPackStarted);
    void OnPackChanged() { ShowFallbacks(); }
    void OnActivePackSet() { Refresh(); }
    void OnPackStarted() { Refresh(); }
};

}  // namespace Game
