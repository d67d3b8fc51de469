#include "Game/Daily/WheelStats.h"
#include "Game/Save/SaveKeys.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Daily/WheelDates.h"
#include "Game/Daily/WheelNames.h"
#include "Game/Daily/GameClock.h"
#include "Game/Daily/GameClockState.h"
#include "Platform/ScriptRuntime/Number.h"

namespace Game {

void WheelStats::Construct() {
    OrvanEngine::ScriptBehaviour::Construct();
    lastPrizeId = sr::Str(WheelNames::NoPrizeId);
}

void WheelStats::Awake() {
    const sr::Ref<System::Object> self(this);
    if (Instance != nullptr && Instance.get() != this)
        OrvanEngine::Object::Destroy(sr::Ref<OrvanEngine::Object>(this));
    else
        Instance = sr::Ref<WheelStats>(this);
    ClearLastPrize();
    InteractionBlocker::Register(self, 0, nullptr);
    EventBus::Listen<Events::SaveRequested>(self);
}

void WheelStats::OnDestroy() {
    const sr::Ref<System::Object> self(this);
    EventBus::RemoveAllListeners(self);
    InteractionBlocker::Unregister(self);
    if (Instance.get() == this) Instance = nullptr;
}

void WheelStats::RecordFreeSpin() {
    ++freeSpinsTotal;
    lastSpinFree = true;
}

void WheelStats::RecordPaidSpin() {
    ++paidSpinsTotal;
    ++paidSpinsToday;
    lastSpinFree = false;
}

void WheelStats::RecordSegmentPrize(const ItemRef& item, int32_t source) {
    ++segmentPrizesTotal;
    ++segmentPrizesToday;
    lastPrizeId = item->id;
    lastPrizeSource = static_cast<WheelPrizeSource>(source);
}

void WheelStats::RecordBigPrize(const ItemRef& item, int32_t source) {
    ++bigPrizesTotal;
    ++bigPrizesToday;
    lastPrizeId = item->id;
    lastPrizeSource = static_cast<WheelPrizeSource>(source);
}

void WheelStats::RecordVisit() {
    visitEnded = false;
    ++visits;
}

void WheelStats::StartNewDay() {
    StampDate();
    segmentPrizesToday = 0;
    bigPrizesToday = 0;
    paidSpinsToday = 0;
    ClearLastPrize();
    dayOpen = true;
}

void WheelStats::ClearLastPrize() {
    lastPrizeId = sr::Str(WheelNames::NoPrizeId);
    lastPrizeSource = WheelPrizeSource::None;
}

void WheelStats::StampDate() { statsDate = GameClock::GetNow().get_Date(); }

void WheelStats::OnSaveRequested() {
    using namespace WheelNames;
    SaveData::SetInt(sr::Str(SaveKeys::WheelSegmentPrizesTotalKey), segmentPrizesTotal);
    SaveData::SetInt(sr::Str(SaveKeys::WheelSegmentPrizesTodayKey), segmentPrizesToday);
    SaveData::SetInt(sr::Str(SaveKeys::WheelBigPrizesTotalKey), bigPrizesTotal);
    SaveData::SetInt(sr::Str(SaveKeys::WheelBigPrizesTodayKey), bigPrizesToday);
    SaveData::SetInt(sr::Str(SaveKeys::WheelPaidSpinsTotalKey), paidSpinsTotal);
    SaveData::SetInt(sr::Str(SaveKeys::WheelPaidSpinsTodayKey), paidSpinsToday);
    SaveData::SetInt(sr::Str(SaveKeys::WheelFreeSpinsTotalKey), freeSpinsTotal);
    SaveData::SetInt(sr::Str(SaveKeys::WheelMissedDaysKey), missedDays);
    SaveData::SetString(sr::Str(SaveKeys::WheelLastPrizeIdKey), lastPrizeId);
    SaveData::SetString(sr::Str(SaveKeys::WheelLastPrizeSourceKey), System::Int32::ToString(int32_t(lastPrizeSource)));
    if (dayOpen && GameClockState::get_IsReady()) StampDate();
    SaveData::SetString(sr::Str(SaveKeys::WheelStatsDateKey), WheelDates::Write(statsDate.get_Date()));
}

void WheelStats::Load(const sr::Ref<SaveDataSection>& root) {
    using namespace WheelNames;
    if (root == nullptr) return;
    // What is not saved starts again as a fresh component has it.
    visits = 0;
    visitEnded = false;
    dayOpen = false;
    lastSpinFree = true;
    segmentPrizesTotal = root->GetInt(sr::Str(SaveKeys::WheelSegmentPrizesTotalKey));
    segmentPrizesToday = root->GetInt(sr::Str(SaveKeys::WheelSegmentPrizesTodayKey));
    bigPrizesTotal = root->GetInt(sr::Str(SaveKeys::WheelBigPrizesTotalKey));
    bigPrizesToday = root->GetInt(sr::Str(SaveKeys::WheelBigPrizesTodayKey));
    paidSpinsTotal = root->GetInt(sr::Str(SaveKeys::WheelPaidSpinsTotalKey));
    paidSpinsToday = root->GetInt(sr::Str(SaveKeys::WheelPaidSpinsTodayKey));
    freeSpinsTotal = root->GetInt(sr::Str(SaveKeys::WheelFreeSpinsTotalKey));
    missedDays = root->GetInt(sr::Str(SaveKeys::WheelMissedDaysKey));
    lastPrizeId = root->GetString(sr::Str(SaveKeys::WheelLastPrizeIdKey));
    lastPrizeSource = static_cast<WheelPrizeSource>(root->GetInt(sr::Str(SaveKeys::WheelLastPrizeSourceKey)));
    if (lastPrizeId.get() == nullptr) ClearLastPrize();
    if (!WheelDates::TryRead(root->GetString(sr::Str(SaveKeys::WheelStatsDateKey)), statsDate)) StampDate();
}

}  // namespace Game
