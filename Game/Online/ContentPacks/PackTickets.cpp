#include "Game/Online/ContentPacks/PackTickets.h"
#include "Game/Save/SaveKeys.h"

#include <algorithm>
#include <cmath>

#include "Game/Progress/PlayerStats.h"
#include "Game/Online/ContentPacks/BundleManager.h"
#include "Game/Online/ContentPacks/ContentPackServices.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Store/StoreNames.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Online/LocalNotificationQueue.h"
#include "Game/Online/NativeAds.h"
#include "Game/Settings/DeviceSettings.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/StoreHelper.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Debug.h"

namespace Game {

namespace {

using StringRef = PackTickets::StringRef;

// The statistics a ticket run counts.
constexpr int32_t kTicketRunStats[] = {136, 137};
// The video feature the restrictions may block.
constexpr int32_t kVideoFeature = 10;

const System::Globalization::CultureInfo* TicketInvariant() {
    return System::Globalization::CultureInfo::get_InvariantCulture().get();
}

StringRef TicketKey(std::string_view key) { return sr::Str(key); }

}  // namespace

void PackTickets::Construct() {
    OrvanEngine::ScriptBehaviour::Construct();
    CountdownText = sr::Str(Names::TicketCountdownInitial);
    Interval = System::TimeSpan::FromMinutes(30);
}

System::DateTime PackTickets::Now() { return GameClock::GetStoredTime(); }

StringRef PackTickets::DateText(System::DateTime date) {
    return date.ToUniversalTime().ToString(Names::TicketDateFormat, TicketInvariant());
}

bool PackTickets::TryReadDate(const StringRef& text, System::DateTime& date) {
    return System::DateTime::TryParse(text.get(), TicketInvariant(), date);
}

void PackTickets::Start() {
    Interval = System::TimeSpan::FromMinutes(IntervalMinutes);
    const sr::Ref<System::Object> self(this);
    InteractionBlocker::Register(self, BlockerKind::None, InteractionBlocker::KindArray::New(0));
    EventBus::Listen<Events::ConfigLoaded>(self);
    EventBus::Listen<Events::HudPanelShown>(self, EventBusPriority::First);
    EventBus::Listen<Events::PackStarted>(self);
    EventBus::Listen<Events::ActivePackSet>(self);
    EventBus::Listen<Events::RunStarted>(self);
    EventBus::Listen<Events::ResultsHidden>(self);
    EventBus::Listen<Events::ItemAwarded>(self);
    EventBus::Listen<Events::StorePurchaseStarted>(self);
    EventBus::Listen<Events::StorePurchaseCompleted>(self, EventBusPriority::Last);
    EventBus::Listen<Events::ActionItemAwarded>(self);
    // The store may not be ready yet: the prices go in again a little later.
    Invoke(sr::Str(Names::TicketDelayedCall), 10.f);
}

void PackTickets::OnDestroy() {
    const sr::Ref<System::Object> self(this);
    EventBus::RemoveAllListeners(self);
    InteractionBlocker::Unregister(self);
}

// --- Saving.

void PackTickets::SaveCount() { SaveData::SetString(TicketKey(SaveKeys::TicketCountKey), System::Int32::ToString(Count)); }
void PackTickets::SaveNext() { SaveData::SetString(TicketKey(SaveKeys::TicketNextRefillKey), DateText(NextRefill)); }
void PackTickets::SaveLastBonus() { SaveData::SetString(TicketKey(SaveKeys::TicketLastBonusKey), DateText(LastBonusTime)); }

void PackTickets::ResetNextRefill() {
    NextRefill = Now() + Interval;
    SaveNext();
}

void PackTickets::SetNextRefill(System::DateTime date) {
    NextRefill = date;
    SaveNext();
}

// --- The count.

int32_t PackTickets::GetSecondsToNext() const { return int32_t((NextRefill - Now()).get_TotalSeconds()); }

void PackTickets::Add(int32_t n) {
    Count = std::clamp(Count + n, 0, MaxCount);
    SaveCount();
}

void PackTickets::Consume(int32_t n) {
    const sr::Ref<BundleManager> manager = BundleManager::get_Instance();
    if (manager != nullptr && manager->get_IsOverridden()) return;
    if (manager != nullptr && manager->Current.get() != nullptr && manager->Current->EntryCost != PackEntryCost::Ticket)
        return;
    Count = std::clamp(Count - n, 0, MaxCount);
    SaveCount();
    UpdateNotification();
}

void PackTickets::ConsumeIfPending() {
    if (!IsPending) return;
    if (Count == MaxCount) ResetNextRefill();
    Consume(1);
    IsPending = false;
    IsInUse = true;
    for (int32_t stat : kTicketRunStats) PlayerStats::AddToStat(stat, 1);
    BundleManager::RecordFirstSeen();
}

void PackTickets::Refill(std::string_view label) {
    PackAnalytics::LogPackEvent(Names::TicketAnalyticsCategory, Names::TicketAnalyticsAction, label);
}

void PackTickets::Tick() {
    System::TimeSpan remaining = NextRefill - Now();
    int32_t seconds = int32_t(remaining.get_TotalSeconds());
    if (seconds < 1) {
        // Every interval, also at the maximum.
        Add(1);
        Refill(Names::TicketTimedLabel);
        ResetNextRefill();
        remaining = System::TimeSpan(0);
        seconds = 0;
    }
    if (seconds == LastShownSeconds) return;
    const std::string_view format = Names::TicketCountdownNumberFormat;
    CountdownText = System::String::Format(sr::Str(Names::TicketCountdownFormat),
                                           System::Int32::ToString(remaining.get_Minutes(), format, TicketInvariant()),
                                           System::Int32::ToString(remaining.get_Seconds(), format, TicketInvariant()));
    LastShownSeconds = seconds;
}

void PackTickets::CatchUp() {
    double overdue = (Now() - NextRefill).get_TotalSeconds();
    if (overdue < 0) return;
    const double interval = Interval.get_TotalSeconds();
    int32_t units = 1;
    if (overdue >= interval && interval > 0) {
        const double k = std::floor(overdue / interval);
        units = int32_t(k) + 1;
        overdue -= k * interval;
    }
    Refill(Names::TicketTimedLabel);
    Add(units * RefillPerInterval);
    SetNextRefill(Now() + System::TimeSpan::FromSeconds(interval - overdue));
}

void PackTickets::UpdateNotification() {
    if (Count == MaxCount) {
        LocalNotificationQueue::ClearAll();
        return;
    }
    // The reminder falls on the saved refill itself: the whole time to it,
    // its fraction of a second kept (whole seconds would set it a second early).
    double seconds = (NextRefill - Now()).get_TotalSeconds();
    for (int32_t unit = Count + 1; unit < MaxCount; ++unit) seconds += std::floor(Interval.get_TotalSeconds());
    if (seconds > 0) LocalNotificationQueue::Schedule(NotificationKind::Reward, seconds, 0);
}

// --- Loading and configuration.

void PackTickets::Load(const sr::Ref<SaveDataSection>& root) {
    Count = root->HasKey(TicketKey(SaveKeys::TicketCountKey)) ? root->GetInt(TicketKey(SaveKeys::TicketCountKey)) : InitialCount;
    if (root->HasKey(TicketKey(SaveKeys::TicketNextRefillKey)))
        LoadNextRefill(root->GetString(TicketKey(SaveKeys::TicketNextRefillKey)));
    else
        ResetNextRefill();
    if (root->HasKey(TicketKey(SaveKeys::TicketLastBonusKey)))
        LastBonusTime = ParseLastBonus(root->GetString(TicketKey(SaveKeys::TicketLastBonusKey)));
    CatchUp();
    Loaded = true;
}

void PackTickets::LoadNextRefill(const StringRef& text) {
    if (text.get() == nullptr || text->Length() == 0) return;
    if (!TryReadDate(text, NextRefill)) {
        NextRefill = Now();
        OrvanEngine::Debug::LogError(sr::Str(Names::TicketDateUnreadable));
    }
    SaveNext();
}

System::DateTime PackTickets::ParseLastBonus(const StringRef& text) {
    const System::DateTime fallback = Now().AddYears(-1);
    if (text.get() == nullptr || text->Length() == 0) return fallback;
    System::DateTime date;
    if (TryReadDate(text, date)) return date;
    OrvanEngine::Debug::LogError(sr::Str(Names::TicketBonusUnreadable) + text);
    return fallback;
}

void PackTickets::ReadConfig() {
    if (!GameConfig::get_IsLoaded()) return;
    const StringRef section = TicketKey(Names::TicketConfigSection);
    MaxCount = GameConfig::GetInt(MaxCount, section, TicketKey(Names::TicketMaxCountKey));
    ShownAmount = GameConfig::GetInt(ShownAmount, section, TicketKey(Names::TicketShownAmountKey));
    RefillPrice = GameConfig::GetInt(RefillPrice, section, TicketKey(Names::TicketRefillPriceKey));
    RefillPerInterval = GameConfig::GetInt(RefillPerInterval, section, TicketKey(Names::TicketRefillPerIntervalKey));
    const int32_t minutes = GameConfig::GetInt(int32_t(Interval.get_TotalMinutes()), section, TicketKey(Names::TicketIntervalKey));
    Interval = System::TimeSpan::FromMinutes(minutes);
    ApplyPrices();
}

void PackTickets::ApplyPrices() {
    if (!Store::get_IsReady()) return;
    RefillEntry = Store::GetItemEntry(TicketKey(Names::TicketRefillItemId), true);
    BonusEntry = Store::GetItemEntry(TicketKey(Names::TicketBonusItemId), true);
    if (RefillEntry.get() == nullptr || RefillEntry->levels == nullptr) return;
    for (const auto& prices : {RefillEntry->levels->prices, RefillEntry->levels->currentPrices})
        if (prices.get() != nullptr && prices->Length() > 0) (*prices)[0] = RefillPrice;
}

// --- Purchases.

void PackTickets::BuyRefill() {
    PendingEntry = RefillEntry;
    PendingFromList = false;
    if (RefillEntry.get() != nullptr) StoreHelper::GetOfferItem(TicketKey(Names::TicketRefillItemId), 1);
}

void PackTickets::BuyBonus() {
    PendingEntry = BonusEntry;
    PendingFromList = false;
    if (BonusEntry.get() != nullptr) StoreHelper::GetOfferItem(TicketKey(Names::TicketBonusItemId), 1);
}

void PackTickets::OnStorePurchaseStarted(const sr::Ref<System::Object>& item) {
    if (PendingEntry.get() != nullptr || item.get() == nullptr) return;
    if (item.get() != BonusEntry.get() && item.get() != RefillEntry.get()) return;
    PendingEntry = sr::Ref<StoreItem>(dynamic_cast<StoreItem*>(item.get()));
    PendingFromList = true;
}

void PackTickets::OnStorePurchaseCompleted(const sr::Ref<System::Object>& item, const sr::Ref<System::Object>& result) {
    if (result.get() != nullptr && int32_t(sr::Unbox<PurchaseOutcome>(result)) == 1)
        OnPurchased(sr::Ref<StoreItem>(dynamic_cast<StoreItem*>(item.get())));
}

void PackTickets::OnPurchased(const ItemRef& item) {
    if (item.get() == nullptr || item.get() != PendingEntry.get()) return;
    PendingEntry = nullptr;
    const bool popupWaits = !PendingFromList;
    PendingFromList = false;
    if (item.get() == BonusEntry.get()) {
        Add(1);
        LastBonusTime = Now();
        SaveLastBonus();
        Refill(Names::TicketBonusLabel);
        if (popupWaits) PopupQueue::Continue();
    }
    if (item.get() == RefillEntry.get()) {
        Add(1);
        Refill(Names::TicketRefillLabel);
        if (popupWaits) PopupQueue::Continue();
    }
}

bool PackTickets::IsCurrentPackTicketed() {
    const sr::Ref<BundleManager> manager = BundleManager::get_Instance();
    return manager != nullptr && PlayerRecord::get_IsStatusOne(manager->Current.get());
}

bool PackTickets::CanWatchVideo() {
    if (FeatureRestrictions::IsFeatureBlocked(kVideoFeature) || DeviceQuality::IsLowEndDevice() ||
        StoreHelper::IsOfferSuppressed() || !NativeAds::IsRewardedVideoEnabled())
        return false;
    const StringRef placement = TicketKey(Names::TicketVideoPlacement);
    if (NativeAds::IsAdReady(placement)) return true;
    NativeAds::LoadAd(placement);
    return false;
}

void PackTickets::OnApplicationPause(bool paused) {
    if (!paused) return;
    if (BundleManager::get_HasReadyPack()) {
        UpdateNotification();
        LocalNotificationQueue::Commit();
    } else {
        LocalNotificationQueue::ClearAll();
    }
}

}  // namespace Game
