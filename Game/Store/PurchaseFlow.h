#pragma once
// The one way a store item is granted. Offers (a store button asking for an
// item) start a purchase when offers are allowed and the item is not owned;
// a purchase charges one of the two currencies, grants a free item, pays for
// visiting a linked application or plays a video for the item, and ends
// with one StorePurchaseCompleted (item, outcome). Awards (missions, daily
// rewards, videos, other screens) grant without payment through Buy. A
// grant applies the item by kind, records one-off items in the owned list
// and reports it; the balances belong to the run statistics, which hear
// the flow's balance events.
#include <cstdint>
#include <functional>

#include "Game/Online/AdPlacement.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Game/Store/StoreServices.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

SR_ENUM_CLASS(PurchaseOutcome, int32_t, "", Failed = 0, Succeeded = 1, Pending = 2);

// A store item paid by a rewarded video and the item the video grants.
class AdRewardPair : public System::Object {
    SR_CLASS(AdRewardPair, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    AdRewardPair() = default;
    AdRewardPair(StringRef item, StringRef reward) : itemId(std::move(item)), rewardId(std::move(reward)) {}
    SR_NONSERIALIZED_FIELD(StringRef, itemId);
    SR_NONSERIALIZED_FIELD(StringRef, rewardId);
};

class PurchaseFlow : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PurchaseFlow, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using ObjectRef = sr::Ref<System::Object>;
    using ItemRef = sr::Ref<StoreItem>;
    using PairArray = sr::Array<sr::Ref<AdRewardPair>>;
    static constexpr float kBusySeconds = 1.0f;
    static constexpr float kBundleGrantDelay = 0.2f;
    // The shortcut screen's pages: the currency pages, the failed videos',
    // the failed purchase's and the aborted one's.
    static constexpr int32_t kPurchaseFailedPage = 0;
    static constexpr int32_t kRewardedVideoPage = 1;
    static constexpr int32_t kVideoOfferPage = 2;
    static constexpr int32_t kStandardPage = 4;
    static constexpr int32_t kPremiumPage = 5;
    static constexpr int32_t kAbortedPage = 10;
    // The award mode of GrantRequested.
    static constexpr int32_t kAwardMode = 2;

    SR_FIELD(sr::Ref<OrvanEngine::AudioSource>, purchaseSound);
    SR_FIELD(sr::Ref<AdPlacement>, failureAd);
    SR_NONSERIALIZED_FIELD(ItemRef, currentItem);
    SR_NONSERIALIZED_FIELD(float, busyTime) = 0;
    SR_NONSERIALIZED_FIELD(bool, busy) = false;
    SR_NONSERIALIZED_FIELD(StringRef, lastTrackedItemId);
    SR_NONSERIALIZED_FIELD(int32_t, popupContext) = 0;
    // Counts the purchases started: a payment answer awaited belongs to the
    // purchase of its number only.
    SR_NONSERIALIZED_FIELD(int32_t, purchaseNumber) = 0;
    // The exact amount a GrantAmount gives (no store factor), -1 otherwise.
    SR_NONSERIALIZED_FIELD(int32_t, explicitAmount) = -1;

    SR_STATIC_FIELD(sr::Ref<PurchaseFlow>, instance);
    SR_STATIC_FIELD(sr::Ref<PairArray>, adRewardPairs);  // made at first use
    using TextList = System::Collections::Generic::List<StringRef>;
    SR_STATIC_FIELD(sr::Ref<TextList>, purchases);  // made at first use
    SR_STATIC_FIELD(int32_t, lastShortfall) = 0;
    SR_STATIC_FIELD(int32_t, shortfalls) = 0;
    // The item the last award granted; ItemAwarded's listeners read it.
    SR_STATIC_FIELD(ItemRef, lastAwarded);
    static ItemRef get_LastAwarded() { return lastAwarded; }
    // Shows a page of the shortcut screen (ScreenShortcuts::ShowScreenPage).
    static inline std::function<void(int32_t)> showPage;
    // The frames the device's payment answer takes (the platform's answer
    // unless a test puts its own): a purchase in rings or gems stays under
    // way that long before its charge and grant.
    static inline std::function<int32_t()> paymentHoldFrames;
    static int32_t PaymentHoldFrames();

    static bool IsPurchaseInProgress();
    // Awards count units of the item without payment (see the class comment).
    static void Buy(const StringRef& id, int32_t count, int32_t rewardReason, int32_t silent, const ObjectRef& source,
                    int32_t context);
    // Buy's hand-over of one unit of a currency item, giving exactly the
    // amount of each currency the item holds, whatever the store's amount
    // factors (a gift message's coins or gems).
    static void GrantAmount(const StringRef& id, int32_t amount, int32_t rewardReason, int32_t silent,
                            const ObjectRef& source, int32_t context);
    // The player cannot pay: fails the purchase under way and opens its
    // currency's page; the latest shortfall and their number are kept.
    static void ReportShortfall(const ItemRef& item, int32_t shortfall);
    // An offer item the boost panel takes as a run starts, kept as
    // "id x quantity".
    static void GetOfferItem(const StringRef& id, int32_t quantity);
    static void SetBusy();
    static PairArray& get_AdRewardPairs();
    // Opens the item's application when the device can, else its store page.
    static void OpenItemApp(const StoreItem& item);

    ItemRef StartPurchase(const ItemRef& item, int32_t flag);
    void StartOffer(const StringRef& id, int32_t flag);
    void AbortPurchase();
    void ReportResult(const ItemRef& item, PurchaseOutcome outcome, std::string_view reason);
    void Grant(const ItemRef& item, int32_t count, bool charge, int32_t premiumKind, const ObjectRef& source);
    // The purchase by the item's currency kind, once it has started.
    void Proceed(const ItemRef& item);
    // The reward of a rewarded video's item, handed to the adverts; null without one.
    StringRef SetRewardForItem(const ItemRef& item);

protected:
    SR_METHOD(Awake);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    void Awake();
    void Update();
    void OnDestroy();

private:
    SR_METHOD(OnStoreReady);
    SR_METHOD(OnGrantRequested);
    SR_METHOD(OnPurchaseFailed);
    void OnStoreReady();
    void OnGrantRequested(StringRef id, StringRef, StringRef, int32_t count, int32_t mode, int32_t rewardReason,
                          int32_t silent, ObjectRef source);
    void OnPurchaseFailed(StringRef detail, int32_t code);

    void Award(const StringRef& id, int32_t count, int32_t rewardReason, int32_t silent, const ObjectRef& source);
    static bool IsAwardable(int32_t characterIndex);
    // The grant's source: a wheel prize's (reward reason 13) followed by the
    // prize table's source of the current prize.
    static ObjectRef WithPrizeSource(const ObjectRef& source, int32_t rewardReason);
    void BuyWithCurrency(const ItemRef& item);
    void ChargeAndGrant(const ItemRef& item);
    sr::Coro AwaitPayment(ItemRef item, int32_t frames, int32_t number);
    // A purchase step whose script error ends the purchase as aborted.
    void RunGuarded(const ItemRef& item, const std::function<void()>& step);
    // The screen of what a purchase delivered: the item, or a pack's contents.
    void ShowDelivered(const ItemRef& item);
    void ClaimLinkReward(const ItemRef& item);
    void ShowVideoOffer(const ItemRef& item);
    void ShowRewardedVideo(const ItemRef& item);
    // reported: the grant's amount for its report; standardGained and
    // premiumGained: what a pack added to each currency.
    void ApplyKind(const ItemRef& item, int32_t count, int32_t premiumKind, int32_t& reported,
                   int32_t& standardGained, int32_t& premiumGained);
    void LogSuccess(const ItemRef& item);
    sr::Coro GrantLater(float delay, ItemRef item);
    static void ShowPage(int32_t page);
};

}  // namespace Game
