#pragma once
// The player's tickets for the runs of ticket packs: a small count with a
// maximum, one more each interval of the game clock's time (caught up on
// after a pause or a restart), bought back at once with one of two store
// items, a minutes-and-seconds countdown to the next one, and a local
// notification for the moment the count is full. One component in the
// scene; the manager holds it as its pack counter.
#include <cstdint>

#include "Game/Save/SaveDataSection.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/TimeSpan.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class PackTickets : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PackTickets, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using ItemRef = sr::Ref<StoreItem>;

    SR_FIELD(int32_t, InitialCount) = 2;
    SR_FIELD(int32_t, MaxCount) = 3;
    SR_FIELD(int32_t, ShownAmount) = 1;
    SR_FIELD(int32_t, RefillPrice) = 3;
    SR_FIELD(int32_t, RefillPerInterval) = 1;
    SR_FIELD(int32_t, IntervalMinutes) = 30;
    SR_NONSERIALIZED_FIELD(int32_t, Count) = 0;
    SR_NONSERIALIZED_FIELD(bool, IsPending) = false;
    SR_NONSERIALIZED_FIELD(bool, IsInUse) = false;
    SR_NONSERIALIZED_FIELD(int32_t, LastShownSeconds) = 0;
    SR_NONSERIALIZED_FIELD(StringRef, CountdownText);
    SR_NONSERIALIZED_FIELD(System::DateTime, NextRefill);
    SR_NONSERIALIZED_FIELD(System::TimeSpan, Interval);
    SR_NONSERIALIZED_FIELD(bool, Loaded) = false;
    SR_NONSERIALIZED_FIELD(System::DateTime, LastBonusTime);
    SR_NONSERIALIZED_FIELD(ItemRef, PendingEntry);
    // The pending ticket was bought from the store's list, not from the
    // event's pop-up (no pop-up waits for it).
    SR_NONSERIALIZED_FIELD(bool, PendingFromList) = false;
    SR_NONSERIALIZED_FIELD(ItemRef, RefillEntry);
    SR_NONSERIALIZED_FIELD(ItemRef, BonusEntry);

    void Construct() override;

    int32_t get_Count() const { return Count; }
    int32_t get_MaxCount() const { return MaxCount; }
    int32_t get_ShownAmount() const { return ShownAmount; }
    int32_t get_RefillPrice() const { return RefillPrice; }
    StringRef get_CountdownText() const { return CountdownText; }
    bool get_IsPending() const { return IsPending; }
    bool get_IsInUse() const { return IsInUse; }
    bool HasTickets() const { return Count > 0; }
    int32_t get_IntervalSeconds() const { return IntervalMinutes * 60; }
    // Whole seconds to the next refill, truncated; negative when overdue.
    int32_t GetSecondsToNext() const;
    static bool IsCurrentPackTicketed();
    static bool CanWatchVideo();
    // A saved bonus time; a year ago for none, and (with a log line) for a text that is no date.
    static System::DateTime ParseLastBonus(const StringRef& text);

    void SetPending() { IsPending = true; }
    void Add(int32_t n);
    void Consume(int32_t n);
    void BuyRefill();
    void BuyBonus();
    void SetNextRefill(System::DateTime date);
    void ConsumeIfPending();
    void Tick();
    void CatchUp();
    void UpdateNotification();
    void Load(const sr::Ref<SaveDataSection>& root);
    void LoadNextRefill(const StringRef& text);
    void ReadConfig();
    void ApplyPrices();
    void OnPurchased(const ItemRef& item);
    void ClearPending() { IsPending = false; }
    void ClearInUse() { IsInUse = false; }

protected:
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnApplicationPause);
    void Start();
    void Update() {
        if (Loaded) Tick();
    }
    void OnDestroy();
    void OnApplicationPause(bool paused);

private:
    SR_METHOD(OnSaveDataLoaded);
    SR_METHOD(OnConfigLoaded);
    SR_METHOD(OnHudPanelShown);
    SR_METHOD(OnPackStarted);
    SR_METHOD(OnActivePackSet);
    SR_METHOD(OnRunStarted);
    SR_METHOD(OnResultsHidden);
    SR_METHOD(OnItemAwarded);
    SR_METHOD(OnStorePurchaseStarted);
    SR_METHOD(OnStorePurchaseCompleted);
    SR_METHOD(OnActionItemAwarded);
    SR_METHOD(ApplyPrices);
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { Load(root); }
    void OnConfigLoaded() { ReadConfig(); }
    // The HUD shows as a run starts, before the run's start event: a ticket
    // asked for is taken there (clearing it would leave the run without it).
    void OnHudPanelShown() { ConsumeIfPending(); }
    void OnPackStarted() { ApplyPrices(); }
    void OnActivePackSet() { ApplyPrices(); }
    void OnRunStarted() { ConsumeIfPending(); }
    void OnResultsHidden() { ClearInUse(); }
    // The store's grant event carries no item: the purchases end with the
    // purchase event, which does.
    void OnItemAwarded() {}
    // A ticket's item bought from the store's list (the video's is listed
    // there with the other videos' items) is asked for as the pop-up's is.
    void OnStorePurchaseStarted(const sr::Ref<System::Object>& item);
    void OnStorePurchaseCompleted(const sr::Ref<System::Object>& item, const sr::Ref<System::Object>& result);
    // A ticket paid by a watched video comes as the award of its item, not
    // as a purchase's end.
    void OnActionItemAwarded(const sr::Ref<System::Object>& item) {
        OnPurchased(sr::Ref<StoreItem>(dynamic_cast<StoreItem*>(item.get())));
    }

    void SaveCount();
    void SaveNext();
    void SaveLastBonus();
    void ResetNextRefill();
    void Refill(std::string_view label);
    static System::DateTime Now();
    static StringRef DateText(System::DateTime date);
    static bool TryReadDate(const StringRef& text, System::DateTime& date);
};

}  // namespace Game
