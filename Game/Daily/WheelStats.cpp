#include "Game/Daily/WheelStats.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Daily/WheelDates.h"
#include "Game/Daily/WheelNames.h"
#include "Game/Daily/GameClock.h"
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
    SaveData::SetInt(sr::Str(WheelSegmentPrizesTotalKey), segmentPrizesTotal);
    SaveData::SetInt(sr::Str(WheelSegmentPrizesTodayKey), segmentPrizesToday);
    SaveData::SetInt(sr::Str(WheelBigPrizesTotalKey), bigPrizesTotal);
    SaveData::SetInt(sr::Str(WheelBigPrizesTodayKey), bigPrizesToday);
    SaveData::SetInt(sr::Str(WheelPaidSpinsTotalKey), paidSpinsTotal);
    SaveData::SetInt(sr::Str(WheelPaidSpinsTodayKey), paidSpinsToday);
    SaveData::SetInt(sr::Str(WheelFreeSpinsTotalKey), freeSpinsTotal);
    SaveData::SetInt(sr::Str(WheelMissedDaysKey), missedDays);
    SaveData::SetString(sr::Str(WheelLastPrizeIdKey), lastPrizeId);
    SaveData::SetString(sr::Str(WheelLastPrizeSourceKey), System::Int32::ToString(int32_t(lastPrizeSource)));
    if (dayOpen && GameClockState::get_IsReady()) StampDate();
    SaveData::SetString(sr::Str(WheelStatsDateKey), WheelDates::Write(statsDate.get_Date()));
}

void WheelStats::Load(const sr::Ref<SaveDataSection>& root) {
    using namespace WheelNames;
    if (root == nullptr) return;
    segmentPrizesTotal = root->GetInt(sr::Str(WheelSegmentPrizesTotalKey));
    segmentPrizesToday = root->GetInt(sr::Str(WheelSegmentPrizesTodayKey));
    bigPrizesTotal = root->GetInt(sr::Str(WheelBigPrizesTotalKey));
    bigPrizesToday = root->GetInt(sr::Str(WheelBigPrizesTodayKey));
    paidSpinsTotal = root->GetInt(sr::Str(WheelPaidSpinsTotalKey));
    paidSpinsToday = root->GetInt(sr::Str(WheelPaidSpinsTodayKey));
    freeSpinsTotal = root->GetInt(sr::Str(WheelFreeSpinsTotalKey));
    missedDays = root->GetInt(sr::Str(WheelMissedDaysKey));
    lastPrizeId = root->GetString(sr::Str(WheelLastPrizeIdKey));
    lastPrizeSource = static_cast<WheelPrizeSource>(root->GetInt(sr::Str(WheelLastPrizeSourceKey)));
    if (lastPrizeId.get() == nullptr) ClearLastPrize();
    if (!WheelDates::TryRead(root->GetString(sr::Str(WheelStatsDateKey)), statsDate)) StampDate();
}

}  // namespace Game
