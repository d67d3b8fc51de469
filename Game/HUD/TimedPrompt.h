#pragma once
#include <cstdint>
#include <utility>

#include "Game/HUD/HudElement.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

// What the two unlock prompts share: a root searched by name, an object
// toggled, a state word (bit 1 enabled, bit 2 shown) and a timer.
class TimedPrompt : public HudElement {
    SR_CLASS(TimedPrompt, HudElement);

public:
    using ObjectRef = sr::Ref<OrvanEngine::GameObject>;
    static constexpr int32_t kEnabled = 1;
    static constexpr int32_t kShown = 2;

    TimedPrompt() = default;
    TimedPrompt(ObjectRef root, ObjectRef prompt, float showTime)
        : rootObject(std::move(root)), promptObject(std::move(prompt)), showTime(showTime) {}

    void SetEnabled(bool enabled) override;
    void ResetForRun() override { Reset(); }
    void SetPaused(bool) override { Hide(); }
    void EndRun() override { Hide(); }
    virtual void Reset();
    void Hide();
    void Show();
    int32_t get_State() const { return state; }

protected:
    SR_METHOD(OnUnlockPromptsHidden);
    void OnUnlockPromptsHidden() { Hide(); }

    SR_NONSERIALIZED_FIELD(int32_t, state) = 0;
    SR_NONSERIALIZED_FIELD(ObjectRef, rootObject);
    SR_NONSERIALIZED_FIELD(ObjectRef, promptObject);
    SR_NONSERIALIZED_FIELD(float, elapsed) = 0.f;
    SR_NONSERIALIZED_FIELD(float, showTime) = 5.f;
};

}  // namespace Game
