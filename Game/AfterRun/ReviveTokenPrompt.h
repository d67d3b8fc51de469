#pragma once
#include <cstdint>

#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The panel shown when a revive wants more tokens than the player holds:
// it says how many the revive needs (one text for a single token, another
// for several), lets the player decline, and once a completed store
// purchase leaves enough tokens (the current character's upgrade row 0)
// tells the revive offer to go on with the revive (ReviveOfferToggle(false)).
class ReviveTokenPrompt : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ReviveTokenPrompt, OrvanEngine::ScriptBehaviour);

public:
    static constexpr int32_t kTokenRow = 0;
    static constexpr int32_t kAnalyticsContext = 6;
    static constexpr std::string_view SingularKey = "ReviveTokenNeeded";
    static constexpr std::string_view PluralKey = "ReviveTokensNeeded";

    SR_FIELD(bool, refreshOnStart) = false;
    SR_FIELD(sr::Ref<Panelkit::UILabel>, needLabel);

    // Set by the game flow with the revive offer's cost multiplier.
    SR_STATIC_FIELD(int32_t, TokensNeeded) = 0;
    static int32_t GetTokensNeeded() { return TokensNeeded; }
    static void SetTokensNeeded(int32_t count) { TokensNeeded = count; }
    static int32_t TokensHeld();

    void RefreshLabel();

    SR_METHOD(Decline);
    void Decline();

private:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnStorePurchaseCompleted);
    void Awake();
    void Start();
    void OnEnable();
    void OnDestroy();
    void OnStorePurchaseCompleted(sr::Ref<System::Object> item, sr::Ref<System::Object> result);
};

}  // namespace Game
