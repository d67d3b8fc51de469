#pragma once
// The prize wheel's counters: spins by kind, prizes by kind (in total and
// for the current free-spin day), missed days, visits and the last prize
// with its source. Saved with the game's save data (load kind 6: the spin
// timer, which starts its days, is served after it).
#include <cstdint>

#include "Game/Save/SaveDataSection.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

SR_ENUM_CLASS(WheelPrizeSource, int32_t, "", None = 0, Segment = 1, PrizeList = 2, Pool = 3);

class WheelStats : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(WheelStats, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using ItemRef = sr::Ref<StoreItem>;

    SR_NONSERIALIZED_FIELD(int32_t, segmentPrizesTotal) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, bigPrizesTotal) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, segmentPrizesToday) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, bigPrizesToday) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, paidSpinsTotal) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, paidSpinsToday) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, freeSpinsTotal) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, missedDays) = 0;
    SR_NONSERIALIZED_FIELD(StringRef, lastPrizeId);
    SR_NONSERIALIZED_FIELD(WheelPrizeSource, lastPrizeSource) = WheelPrizeSource::None;
    SR_NONSERIALIZED_FIELD(System::DateTime, statsDate);
    SR_NONSERIALIZED_FIELD(bool, dayOpen) = false;
    SR_NONSERIALIZED_FIELD(bool, visitEnded) = false;
    SR_NONSERIALIZED_FIELD(int32_t, visits) = 0;
    SR_NONSERIALIZED_FIELD(bool, lastSpinFree) = true;

    SR_STATIC_FIELD(sr::Ref<WheelStats>, Instance);

    void Construct() override;

    void RecordFreeSpin();
    void RecordPaidSpin();
    void RecordSegmentPrize(const ItemRef& item, int32_t source);
    void RecordBigPrize(const ItemRef& item, int32_t source);
    void RecordMissedDay() { ++missedDays; }
    void RecordVisit();
    void EndVisit(int32_t) { visitEnded = true; }
    void StartNewDay();
    void ClearLastPrize();
    void StampDate();
    int32_t TotalSpins() const { return paidSpinsTotal + freeSpinsTotal; }
    bool LastSpinFree() const { return lastSpinFree; }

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
};

}  // namespace Game
