#pragma once
#include <cstdint>
#include <string_view>

#include "Game/Panels/PanelServices.h"
#include "Kits/Panelkit/Controls/UIProgressBar.h"
#include "Kits/Panelkit/UIWidget.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

SR_FLAGS_CLASS(ReviveOfferState, int32_t, "", None = 0, TimedOption = 0x1, FreeUsed = 0x2, Shown = 0x4,
               ReofferDelay = 0x8, Closed = 0x10, LongDecision = 0x20, AltLayout = 0x40, Paused = 0x80);

// The display elements that appear and disappear at "Trigger", by bit.
SR_FLAGS_CLASS(ReviveOfferElements, int32_t, "", None = 0, TargetMessage = 0x1, FreeRevive = 0x2,
               PaidVideoLayout = 0x4, PaidVideoExtra = 0x8, Spare = 0x10, PaidOnlyLayout = 0x40, Video = 0x80,
               MissionMessage = 0x200, MapRewardMessage = 0x400, EventMessage = 0x800);

// The knocked-out hero's revive offer: it opens a frame after the panel is
// enabled (and on ReviveOfferToggle(true)) with the options the revive
// allows: the free revive alone when the character has one, else the paid
// and the video revive in the layout setting 20 chooses, and one message
// on the goal the player came closest to (none on a tie, none in an event,
// none before the second run). The decision time is counted on real time,
// 5 s when a timed (video) option is on display, else 3 s (settings 18 and
// 17 when set), drawn on its timer bar; at 0 it sends ReviveDeclined every
// frame until the offer closes, unless autoDecline (setting 42) is 0; an
// advert freezes the time until it has gone. ReviveOfferToggle(false)
// hides the offer and arms it for the revive taken next; a decline, a
// revive or a trip to the token store closes it. After a revive timer
// elapses the offer comes back a second later. Each closing is reported to
// the analytics. The video option hides the offer and shows the rewarded
// video; the grant of that video's reward takes the revive, a video skipped
// or failed brings the offer back without the video: a skipped one for the
// rest of the run, a failed one for the rest of this death's offer.
class ReviveOfferPanel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ReviveOfferPanel, OrvanEngine::ScriptBehaviour);

public:
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;
    using ButtonRef = sr::Ref<ReviveOptionButton>;
    using ButtonPair = sr::Ref<sr::Array<ButtonRef>>;
    using ObjectPair = sr::Ref<sr::Array<GameObjectRef>>;

    static constexpr std::string_view ReviveItemId = "revive";
    static constexpr float kReofferDelay = 1.f;
    // VideoAdNotRewarded's code of a skipped video (any other: it failed).
    static constexpr int32_t kVideoSkippedCode = 2;
    // The run summary's list of the revive videos' ends: "completed",
    // "skipped" or "failed CODE".
    static constexpr std::string_view kVideoSummaryKey = "revive videos";

    SR_FIELD(int32_t, autoDecline) = -1;  // 0: the offer never runs out
    SR_FIELD(float, shortDuration) = 3.0f;
    SR_FIELD(float, longDuration) = 5.0f;
    SR_FIELD(sr::Ref<System::String>, topUpPanelKey);
    SR_FIELD(ButtonRef, paidVideoTimerButton);
    SR_FIELD(ButtonRef, videoTimerButton);
    SR_FIELD(ButtonRef, freeReviveButton);
    SR_FIELD(ButtonPair, paidVideoCurrencyButtons);  // one per layout
    SR_FIELD(ButtonPair, paidOnlyCurrencyButtons);   // one per layout
    SR_FIELD(GameObjectRef, targetMessage);
    SR_FIELD(GameObjectRef, freeReviveElement);
    SR_FIELD(ObjectPair, paidVideoLayouts);  // one per layout
    SR_FIELD(GameObjectRef, paidVideoExtra);
    SR_FIELD(GameObjectRef, spareElement);
    SR_FIELD(ObjectPair, paidOnlyLayouts);  // one per layout
    SR_FIELD(GameObjectRef, videoElement);
    SR_FIELD(GameObjectRef, missionMessage);
    SR_FIELD(GameObjectRef, mapRewardMessage);
    SR_FIELD(GameObjectRef, eventMessage);
    SR_FIELD(sr::Ref<Panelkit::UIWidget>, adAnchor);
    SR_FIELD(bool, showAd) = true;

    // Set by the game flow before each offer.
    SR_STATIC_FIELD(int32_t, ReviveCostMultiplier) = 0;
    SR_STATIC_FIELD(int32_t, LastReviveCost) = 0;
    SR_STATIC_FIELD(sr::Ref<ReviveOfferPanel>, Instance);
    // The mission kinds whose progress the offer may show.
    SR_STATIC_FIELD(sr::Ref<sr::Array<int32_t>>, TrackedMissionKinds);

    static int32_t GetReviveCostMultiplier() { return ReviveCostMultiplier; }
    static void SetReviveCostMultiplier(int32_t value) { ReviveCostMultiplier = value; }
    static int32_t GetLastReviveCost() { return LastReviveCost; }
    static void SetLastReviveCost(int32_t value) { LastReviveCost = value; }
    // The revive item's first price times the multiplier; 0 without the item or its prices.
    static int32_t GetReviveCost();
    static bool Exists() { return Instance != nullptr; }
    static float GetTimeLeft() { return Exists() ? Instance->timeLeft : 0.f; }
    static float GetOfferDuration() { return Exists() ? Instance->OfferDuration() : 0.f; }
    static GameObjectRef GetTopUpPanel();
    static bool IsFreeReviveAvailable();
    static bool IsPaidReviveAvailable(bool free);
    static bool IsVideoReviveAvailable(bool free);
    static sr::Ref<sr::Array<int32_t>> GetTrackedMissionKinds();
    static bool IsOptionPanelMarked() { return Exists() && ReviveOptionButton::mark; }

    float OfferDuration() const { return Has(ReviveOfferState::LongDecision) ? longDuration : shortDuration; }
    bool Has(ReviveOfferState bit) const { return (offerState & bit) != ReviveOfferState::None; }
    bool Shows(ReviveOfferElements bit) const { return (shownElements & bit) != ReviveOfferElements::None; }
    void ShowOffer();
    void HideAll(bool closing);
    // A new offer's start, as when the panel is enabled: the last offer's
    // closing and its revive forgotten (a panel still enabled from the last
    // death gets this from the revive controller).
    void Reset();
    // The video option chosen: nothing while no rewarded video is ready.
    void WatchVideo();
    bool get_VideoShowing() const { return videoShowing; }

private:
    SR_PRIVATE_FIELD(ReviveOfferElements, shownElements) = ReviveOfferElements::None;
    SR_PRIVATE_FIELD(ReviveOfferState, offerState) = ReviveOfferState::None;
    SR_PRIVATE_FIELD(float, timeLeft) = 0;
    SR_PRIVATE_FIELD(float, reofferDelay) = 0;
    SR_PRIVATE_FIELD(bool, pendingRevive) = false;
    SR_PRIVATE_FIELD(bool, pendingFree) = false;
    SR_PRIVATE_FIELD(bool, armed) = false;
    SR_PRIVATE_FIELD(bool, freeOffered) = false;     // the free option was on display at the last offer
    SR_PRIVATE_FIELD(bool, purchaseStarted) = false;
    SR_PRIVATE_FIELD(int32_t, messageShown) = 0;  // 1 target, 2 mission, 3 map reward, 4 event; 0 none
    SR_PRIVATE_FIELD(int32_t, offerKind) = 0;     // 1 free, 2 paid, 3 paid and video, 4 video; 0 none
    SR_PRIVATE_FIELD(float, messageProgress) = -1;
    SR_PRIVATE_FIELD(sr::Ref<System::String>, messageDetail);  // null: none
    SR_PRIVATE_FIELD(bool, videoShowing) = false;  // the revive's video is on, its end awaited

    SR_METHOD(Awake);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(OnDestroy);
    SR_METHOD(Update);
    void Awake();
    void OnEnable();
    void OnDisable();
    void OnDestroy();
    void Update();
    sr::Coro StartRoutine();

    SR_METHOD(OnRunStarted);
    SR_METHOD(OnReviveOfferToggle);
    SR_METHOD(OnReviveDeclined);
    SR_METHOD(OnReviveTokensNeeded);
    SR_METHOD(OnReviveTaken);
    SR_METHOD(OnTimeFreezeOn);
    SR_METHOD(OnTimeFreezeOff);
    SR_METHOD(OnStorePurchaseStarted);
    SR_METHOD(OnReviveTimerElapsed);
    SR_METHOD(Decline);
    SR_METHOD(OnGrantRequested);
    SR_METHOD(OnVideoAdNotRewarded);
    void OnRunStarted();
    void OnReviveOfferToggle(bool show);
    void OnReviveDeclined();
    void OnReviveTokensNeeded(bool opened);
    void OnReviveTaken(bool byVideo);
    // An advert on screen holds the decision timer until it has gone.
    void OnTimeFreezeOn() { Set(ReviveOfferState::Paused, true); }
    void OnTimeFreezeOff() { Set(ReviveOfferState::Paused, false); }
    void OnStorePurchaseStarted(sr::Ref<System::Object>) { purchaseStarted = true; }
    void OnReviveTimerElapsed();
    void Decline();  // the decline button
    // The video provider's answers: a reward granted, or none.
    void OnGrantRequested(sr::Ref<System::String> id, sr::Ref<System::String>, sr::Ref<System::String>, int32_t,
                          int32_t, int32_t, int32_t, sr::Ref<System::Object>);
    void OnVideoAdNotRewarded(sr::Ref<System::String> reward, int32_t code);

    void Set(ReviveOfferState bit, bool on);
    int32_t Layout() const { return Has(ReviveOfferState::AltLayout) ? 1 : 0; }
    void ToggleElement(const GameObjectRef& element, ReviveOfferElements bit, bool on);
    void ShowGoalMessages();
    void ShowOptions();
    void PublishClock();
    void ReportOutcome(int32_t outcome);
    static GameObjectRef Of(const ObjectPair& pair, int32_t layout);
    static ButtonRef Of(const ButtonPair& pair, int32_t layout);
    static void Activate(const ButtonRef& button);
    static void Clear(const ButtonRef& button, int32_t bits);
    // A timed option's bits cleared and its animated toggle hidden.
    static void Withdraw(const ButtonRef& button, int32_t bits);
};

}  // namespace Game
