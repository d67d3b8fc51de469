#include "Game/Daily/DailyLoginRewards.h"
#include "Game/Save/SaveKeys.h"

#include "Game/Characters/CharacterSelection.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Online/NativeAds.h"
#include "Game/Daily/DailyDates.h"
#include "Game/Daily/DailyNames.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Daily/DailyServices.h"
#include "Game/Daily/GameClock.h"
#include "Game/Daily/GameClockState.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Settings/DeviceSettings.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Store/StoreNames.h"
#include "Platform/ScriptRuntime/Number.h"

namespace Game {

using System::DateTime;

void DailyLoginRewards::Construct() {
    OrvanEngine::ScriptBehaviour::Construct();
    entries = EntryList::New();
    lastClaimDate = NeverClaimed();
    pendingDoubleItemId = sr::Str("");
}

void DailyLoginRewards::Awake() {
    instance = sr::Ref<DailyLoginRewards>(this);
    const sr::Ref<System::Object> self(this);
    InteractionBlocker::Register(self, kLoadOrder, InteractionBlocker::KindArray::New(0));
    EventBus::Listen<Events::SaveRequested>(self);
}

void DailyLoginRewards::OnDestroy() {
    const sr::Ref<System::Object> self(this);
    EventBus::RemoveAllListeners(self);
    InteractionBlocker::Unregister(self);
}

// --- The calendar ------------------------------------------------------------

DateTime DailyLoginRewards::GetLastClaimDate() { return instance != nullptr ? instance->lastClaimDate : NeverClaimed(); }

int32_t DailyLoginRewards::GetDay() { return instance != nullptr ? instance->dayIndex : 0; }

void DailyLoginRewards::SetDay(int32_t day) {
    if (instance != nullptr) instance->dayIndex = day;
}

sr::Ref<DailyLoginRewardEntry> DailyLoginRewards::GetEntry(int32_t index) {
    if (instance == nullptr || instance->entries == nullptr || index < 0 || index >= instance->entries->get_Count())
        return nullptr;
    return (*instance->entries)[index];
}

int32_t DailyLoginRewards::GetEntryCount() {
    return instance != nullptr && instance->entries != nullptr ? instance->entries->get_Count() : 0;
}

bool DailyLoginRewards::IsEntrySpecial(int32_t index) {
    const sr::Ref<DailyLoginRewardEntry> entry = GetEntry(index);
    return entry != nullptr && entry->isSpecial;
}

bool DailyLoginRewards::IsEntryRevealed(int32_t index) {
    const sr::Ref<DailyLoginRewardEntry> entry = GetEntry(index);
    return entry != nullptr && entry->isRevealed;
}

double DailyLoginRewards::DaysSinceNext() const {
    const DateTime next = lastClaimDate.AddDays(1);
    return double((GameClock::GetNow() - next).ticks) / double(System::TimeSpan::kTicksPerDay);
}

bool DailyLoginRewards::IsNextDay() const {
    if (!GameClockState::get_IsReady()) return false;
    const double days = DaysSinceNext();
    return days > 0 && days < 1;
}

bool DailyLoginRewards::IsDayMissed() {
    return instance != nullptr && GameClockState::get_IsReady() && instance->DaysSinceNext() >= 1;
}

bool DailyLoginRewards::IsRewardAvailable() {
    return instance != nullptr && (instance->IsNextDay() || IsDayMissed());
}

bool DailyLoginRewards::CanDoubleWithVideo() const {
    if (!canDouble || FeatureRestrictions::IsFeatureBlocked(kVideoFeature) || DeviceQuality::IsLowEndDevice() ||
        StoreHelper::IsOfferSuppressed() || !NativeAds::IsRewardedVideoEnabled())
        return false;
    const sr::Ref<System::String> placement = sr::Str(StoreNames::DailyRewardVideoPlacement);
    if (NativeAds::IsAdReady(placement)) return true;
    NativeAds::LoadAd(placement);
    return false;
}

bool DailyLoginRewards::ClaimReward() {
    if (!IsRewardAvailable()) return false;
    DailyLoginRewards& self = *instance;
    const sr::Ref<DailyLoginRewardEntry> entry = GetEntry(self.dayIndex);
    const sr::Ref<StoreItem> item = entry != nullptr && entry->itemId.get() != nullptr ? Store::GetItem(entry->itemId) : nullptr;
    if (item == nullptr) return false;
    sr::Ref<StoreItem> granted = item;
    int32_t quantity = 1;
    if (item->kind == StoreItemKind::Character) {
        self.canDouble = false;
        if (CharacterSelection::IsCharacterUnlocked(item->character)) {
            granted = Store::GetItem(sr::Str(DailyNames::FallbackCurrencyItemId));
            const sr::Ref<sr::Array<int32_t>> prices = item->levels != nullptr ? item->levels->prices : nullptr;
            quantity = prices != nullptr && prices->Length() > 0 ? (*prices)[0] : 0;
            // Without the fallback item the day would pass with nothing granted.
            if (granted == nullptr) return false;
        }
    } else if (item->flags == StoreItemFlags::OwnedListed) {
        self.canDouble = false;
        self.pendingDoubleItemId = sr::Str("");
    } else {
        self.canDouble = true;
        self.pendingDoubleItemId = item->id;
    }
    int32_t popup = kPlainPopup;
    if (self.CanDoubleWithVideo()) {
        AnalyticsManager::LogScreenPlain(DailyNames::DailyRewardDoubleOfferEvent,
                                         std::string(DailyNames::DailyRewardDayPrefix) + std::to_string(self.dayIndex));
        popup = kDoublingPopup;
    }
    PurchaseFlow::Buy(granted->id, quantity, DailyNames::DailyLoginRewardReason, 0,
                      sr::Str(StoreNames::FreeGrantSourceLabel), popup);
    AdvanceDay();
    SaveData::Save(0);
    return true;
}

void DailyLoginRewards::AdvanceDay() {
    if (instance == nullptr) return;
    instance->lastClaimDate = GameClock::GetNow().get_Date();
    instance->dayIndex = (instance->dayIndex + 1) % DailyLoginCycleLength;
}

DailyLoginRewards::StringRef DailyLoginRewards::TakePendingDoubleReward() {
    if (instance == nullptr) return sr::Str("");
    const StringRef taken = instance->pendingDoubleItemId.get() != nullptr ? instance->pendingDoubleItemId : sr::Str("");
    instance->pendingDoubleItemId = sr::Str("");
    return taken;
}

void DailyLoginRewards::Reset() {
    if (instance == nullptr) return;
    instance->lastClaimDate = NeverClaimed();
    instance->dayIndex = 0;
    SaveData::Save(0);
}

// --- Saving ------------------------------------------------------------------

void DailyLoginRewards::OnSaveRequested() {
    SaveData::SetString(sr::Str(SaveKeys::LoginLastClaimDateKey), DailyDates::Write(lastClaimDate, true));
    SaveData::SetInt(sr::Str(SaveKeys::LoginDayIndexKey), dayIndex);
}

void DailyLoginRewards::Load(const sr::Ref<SaveDataSection>& root) {
    if (root == nullptr || !root->HasKey(sr::Str(SaveKeys::LoginLastClaimDateKey))) return;
    if (!DailyDates::TryRead(root, SaveKeys::LoginLastClaimDateKey, lastClaimDate)) lastClaimDate = NeverClaimed();
    const int32_t day = root->GetInt(sr::Str(SaveKeys::LoginDayIndexKey));
    dayIndex = day >= 0 && day < DailyLoginCycleLength ? day : 0;
}

}  // namespace Game
