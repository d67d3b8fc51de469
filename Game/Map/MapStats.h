#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "Game/Save/SaveData.h"
#include "Game/Framework/Singleton.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// A few map counters kept in the save data for the analytics report of a
// granted map reward: a count per stage number (a stage counts each time it
// becomes current; the first one when the map is first set up) and two
// running counters of granted rewards, the second cleared by a new stage.
class MapStats : public Singleton<MapStats> {
    SR_CLASS(MapStats, Singleton<MapStats>);

public:
    using StageCount = std::pair<int32_t, int32_t>;  // stage number, count

    SR_NONSERIALIZED_FIELD(bool, loaded) = false;
    SR_NONSERIALIZED_FIELD(int32_t, counterA) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, counterB) = 0;
    SR_NONSERIALIZED_FIELD(bool, pendingFirstStage) = false;
    SR_NONSERIALIZED_FIELD(bool, skipNextLoad) = false;

    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root);
    void Save();
    void CountEvent();
    void CountStage();
    void RecordFirstStage();
    void IncrementStage(int32_t stage);
    const std::vector<StageCount>& get_StageCounts() const { return stageCounts; }
    // -1 until loaded.
    static int32_t CountForStage();
    static int32_t TotalCount();
    static int32_t get_CounterA();
    static int32_t get_CounterB();

protected:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnSaveDataLoaded);
    SR_METHOD(OnStageChanged);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnMapRewardGranted);
    SR_METHOD(OnMapShown);
    void Start();
    void OnDestroy();
    void OnStageChanged(sr::Ref<System::Object>) { CountStage(); }
    void OnSaveRequested() { Save(); }
    void OnMapRewardGranted(sr::Ref<System::Object>) { CountEvent(); }
    void OnMapShown() { RecordFirstStage(); }

private:
    std::vector<StageCount> stageCounts;
};

}  // namespace Game
