#pragma once
#include <cstdint>
#include <string_view>
#include <utility>

#include "Game/HUD/TimedPrompt.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// The special character's unlock prompt in two variants, hidden after 5 s.
class UnlockPrompt : public TimedPrompt {
    SR_CLASS(UnlockPrompt, TimedPrompt);

public:
    static constexpr std::string_view kChildNames[6] = {"VariantA1", "VariantA2", "VariantB1",
                                                        "VariantB2", "Locked",    "Unlocked"};
    UnlockPrompt() = default;
    UnlockPrompt(ObjectRef root, ObjectRef prompt) : TimedPrompt(std::move(root), std::move(prompt), 5.f) {}

    void Build() override;
    void Step() override;
    void ShowVariantA();
    void ShowVariantB();

private:
    SR_METHOD(OnUnlockPromptShown);
    void OnUnlockPromptShown(bool variantB) { variantB ? ShowVariantB() : ShowVariantA(); }
    void SetChildActive(int32_t index, bool active);

    SR_NONSERIALIZED_FIELD(ObjectRef, childA);
    SR_NONSERIALIZED_FIELD(ObjectRef, childB);
};

}  // namespace Game
