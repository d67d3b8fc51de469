#pragma once
// The revive offer's own widgets: the price it shows, its countdown bar,
// and the player's choices turned into events. Active while its panel
// shows (bit 0). With game setting 20 on (bit 2) revives are bought from
// the store: the price is the revive's cost in the revive item's currency,
// and choosing buys the item at that price, the tokens the revive takes
// with it; the purchase's success goes on with the revive. Without it the
// price is the revives used in the run, and choosing goes on with the
// revive when the character's tokens cover them, else asks for tokens. A
// choice waits for its purchase's result (bit 3) and takes no second one.
#include <cstdint>
#include <string_view>

#include "Kits/Panelkit/Controls/UIProgressBar.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class RevivePricePanel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RevivePricePanel, OrvanEngine::ScriptBehaviour);

public:
    static constexpr int32_t kActive = 0x1;
    static constexpr int32_t kStoreBought = 0x4;
    static constexpr int32_t kChoiceOutstanding = 0x8;

    SR_FIELD(sr::Ref<Panelkit::UILabel>, PriceLabel);
    SR_FIELD(sr::Ref<Panelkit::UIProgressBar>, CountdownBar);
    SR_NONSERIALIZED_FIELD(int32_t, Flags) = 0;

    bool Has(int32_t bits) const { return (Flags & bits) == bits; }
    // Writes the price once an offer exists.
    void RefreshPrice();
    void Choose();
    void ConfirmVideo();
    void Dismiss();
    // A purchase's result (1: it succeeded) for the choice outstanding.
    void OnPurchaseResult(int32_t result);
    // The price the label shows now.
    int32_t ShownPrice() const;
    // The revives bought in the run so far.
    static int32_t RevivesUsed();

private:
    SR_METHOD(Awake);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(OnDestroy);
    SR_METHOD(Update);
    SR_METHOD(Choose);
    SR_METHOD(ConfirmVideo);
    SR_METHOD(Dismiss);
    SR_METHOD(OnStorePurchaseCompleted);
    void Awake();
    void OnEnable();
    void OnDisable() { Flags &= ~(kActive | kChoiceOutstanding); }
    void OnDestroy();
    void Update();
    void OnStorePurchaseCompleted(sr::Ref<System::Object> item, sr::Ref<System::Object> result);
    sr::Coro ReviveCostTask();
    // The revive goes on: the offer armed, then taken.
    static void GoOn(bool byVideo);
};

// The price beside a bought revive's button on the offer: the tokens the
// revive costs (the price the offer holds), one text for a single token,
// another for several. Written as the button appears, and again whenever
// the held price changes while it shows.
class RevivePriceTag : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RevivePriceTag, OrvanEngine::ScriptBehaviour);

public:
    static constexpr std::string_view SingularKey = "RevivePriceToken";
    static constexpr std::string_view PluralKey = "RevivePriceTokens";

    SR_FIELD(sr::Ref<Panelkit::UILabel>, label);
    SR_NONSERIALIZED_FIELD(int32_t, shownPrice) = -1;

    void Refresh();

private:
    SR_METHOD(OnEnable);
    SR_METHOD(Update);
    void OnEnable() { Refresh(); }
    void Update();
};

}  // namespace Game
