#pragma once
// The record pop-ups: one request on show on the screen PopupScreen, the
// others waiting in order (a request asked while none shows goes ahead of
// them; one equal to the request on show or to a waiting one is dropped).
// The component on the screen holds nine panels, one per kind, fills the
// kind's panel from the record, counts its countdown down, decides when the
// two tier pop-ups are due and carries the screen's actions. The queue's
// state is static and outlives the screen. Main thread only.
#include <cstdint>

#include "Game/Framework/Singleton.h"
#include "Game/Popups/RecordText.h"
#include "Game/Popups/RewardViews.h"
#include "Kits/Panelkit/Controls/UIEventListener.h"
#include "Kits/Panelkit/Controls/UIProgressBar.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/Queue.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class PlayerRecord;
class PackPanel;
class OfferPriceButton;
class StoreItem;

SR_ENUM_CLASS(PopupKind, int32_t, "", None = 0, RecordStarted = 1, RecordProgress = 2, RecordCompleted = 3,
              RecordActivated = 4, EventDetails = 5, EventUnavailable = 6, EventTierReached = 7,
              RecordTierReached = 8, RecordRewards = 9);

// A pop-up request: its kind and the record it is about.
class PopupRequest : public System::Object {
    SR_CLASS(PopupRequest, System::Object);

public:
    PopupRequest() = default;
    PopupRequest(int32_t kind, sr::Ref<PlayerRecord> record) : kind(kind), record(std::move(record)) {}
    bool Same(const PopupRequest& other) const { return kind == other.kind && record.get() == other.record.get(); }
    SR_NONSERIALIZED_FIELD(int32_t, kind) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<PlayerRecord>, record);
};

// The record's pictures: slot 0 on the first list, slot 2 on the second.
class PopupWidgetGroups : public System::Object {
    SR_CLASS(PopupWidgetGroups, System::Object);
    SR_SERIALIZABLE();

public:
    using TextureList = System::Collections::Generic::List<sr::Ref<Panelkit::UITexture>>;
    SR_FIELD(sr::Ref<TextureList>, primaryImages);
    SR_FIELD(sr::Ref<TextureList>, secondaryImages);
};

// The panels, one per kind; each shows or hides its root. A missing
// widget skips the step that needs it.
#define GAME_POPUP_PANEL(Name)              \
    class Name : public System::Object {    \
        SR_CLASS(Name, System::Object);     \
        SR_SERIALIZABLE();                  \
                                            \
    public:                                 \
        SR_FIELD(sr::Ref<OrvanEngine::GameObject>, root);

GAME_POPUP_PANEL(RecordStartedPanel)
    SR_FIELD(sr::Ref<Panelkit::UILabel>, titleText);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, bodyText);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, goalLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, timerText);
    SR_FIELD(sr::Ref<RewardCarousel>, rewardList);
};
GAME_POPUP_PANEL(RecordProgressPanel)
    SR_FIELD(sr::Ref<Panelkit::UILabel>, titleText);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, bodyText);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, remainingLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, timerText);
    SR_FIELD(sr::Ref<Panelkit::UIProgressBar>, progressBar);
};
GAME_POPUP_PANEL(RecordCompletedPanel)
    SR_FIELD(sr::Ref<Panelkit::UILabel>, titleText);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, bodyText);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, claimButton);
    SR_FIELD(sr::Ref<RewardCarousel>, rewardList);
};
GAME_POPUP_PANEL(RecordActivatedPanel)
    SR_FIELD(sr::Ref<Panelkit::UILabel>, titleText);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, bodyText);
};
GAME_POPUP_PANEL(EventDetailsPanel)
    SR_FIELD(sr::Ref<Panelkit::UILabel>, titleText);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, bodyText);
    SR_FIELD(sr::Ref<Panelkit::UIProgressBar>, progressBar);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, remainingLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, timerText);
    SR_FIELD(sr::Ref<Panelkit::UIProgressBar>, refillBar);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, countLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, meterLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, meterLabelCopy);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, statusLabel);
    SR_FIELD(sr::Ref<RewardCarousel>, rewardList);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, notFullObject);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, fullObject);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, tierWidget);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, layoutWidget);
    SR_FIELD(sr::Ref<ItemPriceView>, rewardView);
};
GAME_POPUP_PANEL(EventUnavailablePanel)
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, videoOption);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, otherOption);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, valueLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, valueLabelCopy);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, statusLabel);
    SR_FIELD(sr::Ref<Panelkit::UIProgressBar>, refillBar);
};
GAME_POPUP_PANEL(EventTierPanel)
    SR_FIELD(sr::Ref<Panelkit::UILabel>, titleText);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, bodyText);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, percentLabel);
    SR_FIELD(sr::Ref<ItemPriceView>, rewardViewA);
    SR_FIELD(sr::Ref<ItemPriceView>, rewardViewB);
};
GAME_POPUP_PANEL(RecordTierPanel)
    SR_FIELD(sr::Ref<Panelkit::UILabel>, titleText);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, bodyText);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, detailText);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, percentLabel);
    SR_FIELD(sr::Ref<ItemPriceView>, rewardViewA);
    SR_FIELD(sr::Ref<ItemPriceView>, rewardViewB);
};
GAME_POPUP_PANEL(RecordRewardsPanel)
    SR_FIELD(sr::Ref<Panelkit::UILabel>, titleText);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, bodyText);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, detailText);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, percentLabel);
};
#undef GAME_POPUP_PANEL

class PopupQueue : public Singleton<PopupQueue> {
    SR_CLASS(PopupQueue, Singleton<PopupQueue>);

public:
    using StringRef = sr::Ref<System::String>;
    using RequestQueue = System::Collections::Generic::Queue<sr::Ref<PopupRequest>>;
    using ShownList = System::Collections::Generic::List<StringRef>;

    SR_FIELD(sr::Ref<PopupWidgetGroups>, widgetGroups);
    SR_FIELD(sr::Ref<RecordStartedPanel>, recordStartedPanel);
    SR_FIELD(sr::Ref<RecordProgressPanel>, recordProgressPanel);
    SR_FIELD(sr::Ref<RecordCompletedPanel>, recordCompletedPanel);
    SR_FIELD(sr::Ref<RecordActivatedPanel>, recordActivatedPanel);
    SR_FIELD(sr::Ref<EventDetailsPanel>, eventDetailsPanel);
    SR_FIELD(sr::Ref<EventUnavailablePanel>, eventUnavailablePanel);
    SR_FIELD(sr::Ref<EventTierPanel>, eventTierPanel);
    SR_FIELD(sr::Ref<RecordTierPanel>, recordTierPanel);
    SR_FIELD(sr::Ref<RecordRewardsPanel>, recordRewardsPanel);
    // The pack's own panel and offer price, shown under every kind but the
    // completed one: its reward is claimed free, so no price stands beside
    // CLAIM (the offer's object is hidden for it).
    SR_FIELD(sr::Ref<PackPanel>, packPanel);
    SR_FIELD(sr::Ref<OfferPriceButton>, priceButton);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, offerObject);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, targetObject);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UILabel>, timerLabel);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UIProgressBar>, timerBar);
    SR_NONSERIALIZED_FIELD(int32_t, lastTimerSeconds) = 0;
    SR_NONSERIALIZED_FIELD(bool, layoutSaved) = false;
    SR_NONSERIALIZED_FIELD(float, savedLayoutX) = 0;
    SR_NONSERIALIZED_FIELD(StringRef, tierSaveKey);
    SR_NONSERIALIZED_FIELD(float, pendingTier) = 0;
    SR_NONSERIALIZED_FIELD(bool, hasPendingTier) = false;
    SR_NONSERIALIZED_FIELD(StringRef, tierItemId);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UIEventListener::VoidDelegate>, claimHandler);

    void Construct() override;

    static void Show(int32_t kind, const sr::Ref<PlayerRecord>& record);
    static bool get_IsShowing() { return isShowing; }
    static void set_IsShowing(bool value) { isShowing = value; }
    // The pack's run after a ticket was bought.
    static void Continue();

    // Fills the screen from the request on show.
    void Refresh();
    void UpdateTimer(bool force);
    void OnPopupShown() { isShowing = true; }
    void OnPopupClosed();
    void ResumeQueue();

    // The tier checks.
    void LoadEventTier();
    void ShowPendingEventTier();
    void CheckRecordTier();
    // The screen's actions.
    void ClaimCompletedRecord();
    void ShowRecordRewards();
    void StartEventRun();
    void CloseAndShowEvent();
    void ClearActiveRecord();
    // The event run from its pop-up: with a ticket on the event's meter the
    // run starts as StartEventRun starts it; without one the pop-up that
    // says the event is out of tickets shows.
    void TryStartEvent();
    // The character preview of the current event's reward, or of the tier
    // item (the active record's reward without one), when it is a character
    // the player has not unlocked.
    void PreviewEventCharacter();
    void PreviewTierCharacter();
    // The meter's two refill options: the refill bought, the bonus ticket.
    void SelectMeterOptionA();
    void SelectMeterOptionB();
    static void PreviewRewardCharacter(const sr::Ref<PlayerRecord>& record, const sr::Ref<StoreItem>& item);
    // The item, else the record's reward item, when it is a character the
    // player has not unlocked: what a preview would show; null otherwise.
    static sr::Ref<StoreItem> PreviewableCharacter(const sr::Ref<PlayerRecord>& record, const sr::Ref<StoreItem>& item);
    // The store item of the tier the tier panels show; null when none is named.
    sr::Ref<StoreItem> TierItem() const;

    SR_STATIC_FIELD(sr::Ref<PopupRequest>, current);
    SR_STATIC_FIELD(sr::Ref<PlayerRecord>, completedRecord);
    SR_STATIC_FIELD(sr::Ref<RequestQueue>, pending);  // made at first use
    SR_STATIC_FIELD(bool, isShowing) = false;
    SR_STATIC_FIELD(bool, missingScreenLogged) = false;
    // "kind id" of each request put on show, for the run's report.
    SR_STATIC_FIELD(sr::Ref<ShownList>, shown);

private:
    SR_METHOD(Start);
    SR_METHOD(OnEnable);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnScreenShow);
    SR_METHOD(OnScreenHide);
    SR_METHOD(OnPopupShown);
    SR_METHOD(OnPopupClosed);
    SR_METHOD(ResumeQueue);
    SR_METHOD(OnBeforeStateFlush);
    SR_METHOD(CheckRecordTier);
    SR_METHOD(ClaimCompletedRecord);
    SR_METHOD(ShowRecordRewards);
    SR_METHOD(StartEventRun);
    SR_METHOD(CloseAndShowEvent);
    SR_METHOD(ClearActiveRecord);
    SR_METHOD(TryStartEvent);
    SR_METHOD(PreviewEventCharacter);
    SR_METHOD(PreviewTierCharacter);
    SR_METHOD(SelectMeterOptionA);
    SR_METHOD(SelectMeterOptionB);
    void Start();
    void OnEnable();
    void Update();
    void OnDestroy();
    void OnScreenShow() { OnPopupShown(); }
    void OnScreenHide() { OnPopupClosed(); }
    // The results' show has ended (the run's tokens are counted): a pop-up
    // left waiting and a pack step the run has passed are shown now.
    void OnBeforeStateFlush() { ResumeQueue(); }
    static void ShowNow(const sr::Ref<PopupRequest>& request);
    static void ShowNext();
    static RequestQueue& Pending();
    static void KeepAtFront(const sr::Ref<PopupRequest>& request);
    void SetTimerLabel(const sr::Ref<Panelkit::UILabel>& label) { timerLabel = label; }
    void FindEventTier(const PlayerRecord* record, float acknowledged);
    void SaveEventTier(float value);
    void ShowMeterCount(const sr::Ref<Panelkit::UILabel>& label, const sr::Ref<Panelkit::UILabel>& copy);
    void ShowMeterStatus(const sr::Ref<Panelkit::UILabel>& label, const sr::Ref<OrvanEngine::GameObject>& first,
                         const sr::Ref<OrvanEngine::GameObject>& second);
    void LayoutEventPanel();
    void ShowVideoOption();
    void ShowPercent(const PlayerRecord* record, const sr::Ref<Panelkit::UILabel>& percentLabel);
    // The record's reward item as the list's one entry: the record's reward
    // picture, else the store's picture of the item, under its name.
    static void ShowRewardItem(const sr::Ref<RewardCarousel>& list, const sr::Ref<PlayerRecord>& record);
    // The record's reward item on the first view, the tier item (else the
    // reward item) on the second, and the bonus of that item.
    void ShowRewardViews(const sr::Ref<PlayerRecord>& record, const sr::Ref<ItemPriceView>& viewA,
                         const sr::Ref<ItemPriceView>& viewB, const sr::Ref<Panelkit::UILabel>& percentLabel);
    template<class Panel>
    void ShowDetailTexts(const sr::Ref<Panel>& panel, const sr::Ref<PlayerRecord>& record, RecordTextSlot body,
                         RecordTextSlot detail);
    OrvanEngine::GameObject* PanelRoot(int32_t kind) const;
};

// The object the event pop-up's start sends OnActivate to, once the
// event's meter is marked for the run: the run starts through the menu
// actions, as the home's play button starts it.
// Beside a pop-up's preview button: the button is shown only while the
// current event's reward (with tier set, the tier panels' item, else the
// active record's reward) is a character the player can preview (not one
// she has, nor another kind of item).
class EventPreviewSwitch : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(EventPreviewSwitch, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, button);
    SR_FIELD(bool, tier) = false;

private:
    SR_METHOD(Update);
    void Update();
};

class EventRunLauncher : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(EventRunLauncher, OrvanEngine::ScriptBehaviour);

private:
    SR_METHOD(OnActivate);
    void OnActivate();
};

}  // namespace Game
