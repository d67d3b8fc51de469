#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class AdPlacement : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(AdPlacement, OrvanEngine::ScriptBehaviour);

public:
    static constexpr int32_t kShowing = 1;
    static constexpr int32_t kShownOnce = 2;

    SR_FIELD(int32_t, Flags) = 0;
    SR_FIELD(sr::Ref<System::String>, Location);

    void Show();
    void Hide();
    bool IsShowing() const { return (Flags & kShowing) != 0; }
    bool get_IsShowing() const { return IsShowing(); }
    void MarkShownOnce() { Flags |= kShownOnce; }
    void set_Location(const sr::Ref<System::String>& value) { Location = value; }

    static void ShowAt(const sr::Ref<System::String>& location);
    static void HideAt(const sr::Ref<System::String>& location);
    // Hides every location's interstitial; no placement's bits change.
    static void HideAll();

protected:
    virtual void OnShown() {}
    virtual void OnHidden() {}
};

}  // namespace Game
