#pragma once
#include <cstdint>
#include <utility>

#include "Game/HUD/TimedPrompt.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// The tokens still to collect for the special character, while it is
// locked; gone 2.5 s after it is told to start counting.
class TokenCountPrompt : public TimedPrompt {
    SR_CLASS(TokenCountPrompt, TimedPrompt);

public:
    TokenCountPrompt() = default;
    TokenCountPrompt(ObjectRef root, ObjectRef prompt) : TimedPrompt(std::move(root), std::move(prompt), 2.5f) {}

    void Build() override;
    void Step() override;
    void Reset() override;
    void ShowCount();
    void StartCounting() { counting = true; }
    void RefreshCount();
    sr::Ref<Panelkit::UILabel> get_CountLabel() const { return countLabel; }

private:
    SR_METHOD(OnTokenCountShown);
    SR_METHOD(OnTokenCountStarted);
    void OnTokenCountShown() { ShowCount(); }
    void OnTokenCountStarted() { StartCounting(); }

    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UILabel>, countLabel);
    SR_NONSERIALIZED_FIELD(bool, counting) = false;
    SR_NONSERIALIZED_FIELD(int32_t, shownRemaining) = -1;
};

}  // namespace Game
