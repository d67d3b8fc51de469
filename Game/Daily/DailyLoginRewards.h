#pragma once
// The daily login calendar: 28 rewards, one a game-clock day of play. A
// claim grants the next entry for free and moves the calendar on by one,
// wrapping after the 28th; days without a claim do not reset it. A reward
// is available once the clock runs on server time and its day is later
// than the last claim's. Right after a claim the reward may be offered
// again for a watched video (not saved: the offer does not survive a
// restart).
#include <cstdint>

#include "Game/Save/SaveDataSection.h"
#include "Game/Store/Store.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// One day of the calendar: its reward's catalogue id, whether the screen
// shows it as special, and whether it shows the reward before its claim.
class DailyLoginRewardEntry : public System::Object {
    SR_CLASS(DailyLoginRewardEntry, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(sr::Ref<System::String>, itemId);
    SR_FIELD(bool, isSpecial) = false;
    SR_FIELD(bool, isRevealed) = false;
};

class DailyLoginRewards : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(DailyLoginRewards, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using EntryList = System::Collections::Generic::List<sr::Ref<DailyLoginRewardEntry>>;
    static constexpr int32_t DailyLoginCycleLength = 28;
    static constexpr int32_t kLoadOrder = 0;
    static constexpr int32_t kVideoFeature = 10;
    static constexpr int32_t kPlainPopup = 0;
    static constexpr int32_t kDoublingPopup = 1;

    SR_FIELD(sr::Ref<EntryList>, entries);
    SR_NONSERIALIZED_FIELD(System::DateTime, lastClaimDate);
    SR_NONSERIALIZED_FIELD(int32_t, dayIndex) = 0;
    SR_NONSERIALIZED_FIELD(bool, canDouble) = false;
    SR_NONSERIALIZED_FIELD(StringRef, pendingDoubleItemId);

    SR_STATIC_FIELD(sr::Ref<DailyLoginRewards>, instance);

    void Construct() override;
    // 1 January 2000: never claimed.
    static System::DateTime NeverClaimed() { return System::DateTime(2000, 1, 1); }

    static System::DateTime GetLastClaimDate();
    static int32_t GetDay();
    static void SetDay(int32_t day);
    static sr::Ref<DailyLoginRewardEntry> GetEntry(int32_t index);
    static sr::Ref<DailyLoginRewardEntry> GetCurrentEntry() { return GetEntry(GetDay()); }
    static int32_t GetEntryCount();
    static bool IsEntrySpecial(int32_t index);
    static bool IsEntryRevealed(int32_t index);
    // False without an instance.
    static bool IsRewardAvailable();
    static bool IsDayMissed();
    bool IsNextDay() const;
    // Grants the current entry, moves the calendar on and saves, only while
    // a reward is available; otherwise nothing (a screen opened again, or by
    // a link, the same day grants nothing).
    static bool ClaimReward();  // whether it granted
    static void AdvanceDay();
    // The doubled reward's id, once; empty after.
    static StringRef TakePendingDoubleReward();
    static void Reset();
    sr::Ref<EntryList> get_Entries() const { return entries; }
    bool CanDoubleWithVideo() const;

    void OnSaveRequested();
    void Load(const sr::Ref<SaveDataSection>& root);

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnSaveDataLoaded);
    void Awake();
    void OnDestroy();
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { Load(root); }
    // Days from the midnight after the last claim to the clock's now.
    double DaysSinceNext() const;
};

}  // namespace Game
