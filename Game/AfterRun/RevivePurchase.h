#pragma once
#include <cstdint>
#include <string_view>

#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// Decides what a death in a run leads to: the revive offer, when a free,
// bought or video revive is possible and the death allows one, or the end
// of the run behind a game-over panel. Either way the game halts (state 3);
// a revive resumes it (state 2, the run clock running on). A bought revive
// costs the price of its place in the run (the last price for every later
// one), a video revive costs nothing.
//
// Each bought revive adds "held → left" (the current character's revive
// tokens before and after it) to the run summary's "revive tokens".
//
// One death is handled once: a second HandleDeath while the offer or the
// end is pending does nothing, until a revive or RunStarted.
//
// Made once per scene by the flow manager; listens on the bus from its
// construction on.
class RevivePurchase : public System::Object {
    SR_CLASS(RevivePurchase, System::Object);

public:
    using ObjectRef = sr::Ref<System::Object>;
    using PriceArray = sr::Ref<sr::Array<int32_t>>;

    // Death kind bit 0: a revive may be offered.
    static constexpr int32_t kMayRevive = 0x1;
    // Statistics by id.
    static constexpr int32_t kReviveTotalStat = 55;
    static constexpr int32_t kReviveTotalStat2 = 56;
    static constexpr int32_t kReviveSpendStat = 57;
    static constexpr int32_t kVideoReviveStat = 58;
    static constexpr int32_t kOffersShownStat = 60;
    static constexpr std::string_view kTokensSummaryKey = "revive tokens";

    // Keeps the panels and prices and registers the five handlers.
    static sr::Ref<RevivePurchase> Create(const ObjectRef& gameOverPanel, const ObjectRef& revivePanel,
                                          const PriceArray& prices);

    void HandleDeath(int32_t deathKind);
    void ShowReviveOffer();
    // mainPanel false: the game-over panel's second panel.
    void EndRun(bool mainPanel);
    void Revive(bool byVideo, bool afterStore);
    // An empty price list is an index error.
    int32_t get_CurrentPrice() const;

    SR_NONSERIALIZED_FIELD(ObjectRef, gameOverPanel);
    SR_NONSERIALIZED_FIELD(ObjectRef, revivePanel);
    SR_NONSERIALIZED_FIELD(int32_t, reviveCount) = 0;
    SR_NONSERIALIZED_FIELD(PriceArray, prices);
    SR_NONSERIALIZED_FIELD(bool, awaitingPurchase) = false;
    SR_NONSERIALIZED_FIELD(bool, pendingByVideo) = false;
    SR_NONSERIALIZED_FIELD(bool, storeOpened) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, specialPanelKey);
    SR_NONSERIALIZED_FIELD(bool, deathPending) = false;  // an offer or an end waits

private:
    SR_METHOD(OnRunStarted);
    SR_METHOD(OnReviveDeclined);
    SR_METHOD(OnReviveTaken);
    SR_METHOD(OnStorePurchaseCompleted);
    SR_METHOD(OnReviveTokensNeeded);
    void OnRunStarted();
    void OnReviveDeclined();
    void OnReviveTaken(bool byVideo);
    // Neither the item nor the result is read.
    void OnStorePurchaseCompleted(ObjectRef item, ObjectRef result);
    void OnReviveTokensNeeded(bool opened);
};

}  // namespace Game
