#pragma once
// The rewarded offer: a menu popup offering one store item while the
// rewarded video is ready, a limited number of claims a calendar day, with
// a minutes-and-seconds countdown of the cool-down after each claim. A claim
// sets RewardPending (read and cleared by the run code); while it is set
// the popup shows its claimed look.
//
// Event-bus bindings (handler On + the event's name):
//   MenuOpened              Refresh
//   SaveRequested           writes the claim time and the day's count
//   ConfigLoaded            the cool-down and the daily limit
//   StorePurchaseCompleted  a claim, when the offer's item is bought whole
//   ActionItemAwarded       a claim, when the offer's item is granted (its
//                           video watched to its end)
//   GameFlowStateAnnounced  hides the popup: it leaves with the screen it
//                           was offered on as the loading pages come in, and
//                           the next menu refresh brings it back
// The save data's loaded section reaches OnSaveDataLoaded (Load).
#include "Game/Online/Analytics/AnalyticsSources.h"
#include <cstdint>
#include <string_view>

#include "Game/Framework/GameFlowState.h"
#include "Game/Save/SaveDataSection.h"
#include "Game/Panels/PanelServices.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreNames.h"
#include "Game/Store/StoreItem.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/TimeSpan.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

SR_ENUM_CLASS(RewardedOfferState, int32_t, "", Available = 0, Claimed = 1, CoolingDown = 2);

class RewardedOfferPopup : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RewardedOfferPopup, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using State = RewardedOfferState;

    static constexpr std::string_view OfferItemId = StoreNames::RewardedOfferItemId;
    static constexpr std::string_view ConfigSection = "RewardedOffer";
    static constexpr std::string_view CooldownKey = "RewardedOfferCooldownMinutes";
    static constexpr std::string_view MaxClaimsKey = "RewardedOfferMaxClaims";
    static constexpr std::string_view TitleKey = "RewardedOfferTitle";
    // The claim time is kept as round-trip UTC text in the invariant culture.
    static constexpr std::string_view TimeFormat = "o";
    static constexpr std::string_view Separator = ":";
    // The claimed group plays its tween as it shows.
    static constexpr std::string_view ClaimedMessage = "PlayForward";
    static constexpr std::string_view CountdownMethod = "CountdownRoutine";
    static constexpr std::string_view BadClaimTime = "RewardedOfferPopup: unreadable claim time ";
    static constexpr std::string_view ConfigApplied = "RewardedOfferPopup: cool-down ";
    static constexpr std::string_view ConfigLimit = ", claims a day ";
    static constexpr std::string_view ConfigMissing = "RewardedOfferPopup: no configuration, keeping 25 minutes and 3 claims";
    static constexpr int32_t DefaultCooldownMinutes = 25;

    static inline bool RewardPending = false;

    SR_FIELD(sr::Ref<AnimatedToggle>, toggle);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, availableGroup);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, claimedGroup);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, countdownGroup);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, claimGroup);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, root);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, countdownLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, titleLabel);
    SR_FIELD(StringRef, titleKey) = sr::Str(TitleKey);
    SR_FIELD(int32_t, maxClaimsPerDay) = 10;
    SR_FIELD(StringRef, offerId);
    SR_NONSERIALIZED_FIELD(sr::Ref<StoreItem>, offerItem);
    SR_NONSERIALIZED_FIELD(sr::Ref<RewardPanel>, rewardPanel);
    SR_NONSERIALIZED_FIELD(int32_t, claimCount) = 0;
    SR_NONSERIALIZED_FIELD(bool, loaded) = false;
    SR_NONSERIALIZED_FIELD(System::DateTime, lastClaimTime);
    SR_NONSERIALIZED_FIELD(System::TimeSpan, cooldown);
    SR_NONSERIALIZED_FIELD(int32_t, state) = static_cast<int32_t>(State::CoolingDown);

    void Construct() override;

    void Load(const sr::Ref<SaveDataSection>& section);
    // Asks the store for the offer item with its purchase (the claim button).
    SR_METHOD(GetOfferItem);
    sr::Ref<StoreItem> GetOfferItem();
    SR_METHOD(StopAllRoutines);
    void StopAllRoutines() { StopAllCoroutines(); }
    System::TimeSpan GetRemaining() const;
    State GetState() const;
    void SetState(State s);
    // Minutes (0 to 59: hours are not shown) and seconds, two digits each.
    static void FormatCountdown(System::TimeSpan t, const sr::Ref<Panelkit::UILabel>& label);
    // A stored claim time: a year before the clock for none, the clock (the
    // cool-down restarts) with a warning for text it cannot read.
    static System::DateTime ParseClaimTime(const StringRef& text);
    static StringRef FormatClaimTime(System::DateTime time);

    SR_METHOD(Refresh);
    void Refresh();
    void OnPurchaseCompleted(const sr::Ref<System::Object>& item);
    // While the popup is up (its claimed look too, which the video's grant
    // reaches first), it is the reward panel the video reward reports.
    void ShowAsRewardPanel(bool shown);
    void OnSaveRequested();
    void OnConfigLoaded();
    // Hides the whole popup; it is no longer the reward panel.
    void Hide();

protected:
    SR_METHOD(Awake);
    void Awake();
    SR_METHOD(OnDisable);
    void OnDisable() { StopAllRoutines(); }
    SR_METHOD(OnDestroy);
    void OnDestroy();

private:
    SR_METHOD(OnMenuOpened);
    void OnMenuOpened() { Refresh(); }
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnConfigLoaded);
    SR_METHOD(OnStorePurchaseCompleted);
    // Only a purchase made whole claims: one still waiting for its video
    // claims once the video's grant comes (an action item's award).
    void OnStorePurchaseCompleted(sr::Ref<System::Object> item, sr::Ref<System::Object> result) {
        if (result != nullptr && sr::Unbox<PurchaseOutcome>(result) == PurchaseOutcome::Succeeded)
            OnPurchaseCompleted(item);
    }
    SR_METHOD(OnActionItemAwarded);
    void OnActionItemAwarded(sr::Ref<System::Object> item) {
        OnPurchaseCompleted(item);
    }
    SR_METHOD(OnGameFlowStateAnnounced);
    void OnGameFlowStateAnnounced(GameFlowState) { Hide(); }
    SR_METHOD(OnSaveDataLoaded);
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> section) { Load(section); }
    SR_METHOD(CountdownRoutine);
    sr::Coro CountdownRoutine();
    // Claims of the stored day; 0 for none or a claim before today.
    static int32_t DayClaimCount(const sr::Ref<SaveDataSection>& saveRoot);
};

}  // namespace Game
