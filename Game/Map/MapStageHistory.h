#pragma once
#include <cstdint>

#include "Game/Save/SaveData.h"
#include "Game/Framework/Singleton.h"
#include "Game/Map/MapPath.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// A small ring of the stage kinds the player entered lately and the run
// value recorded for each, kept in the save data. Every calendar day (UTC)
// that passed since the last save moves the ring on by an empty entry, so
// the ring follows recent play over real time. The run value is float
// statistic 24.
class MapStageHistory : public Singleton<MapStageHistory> {
    SR_CLASS(MapStageHistory, Singleton<MapStageHistory>);

public:
    using MapStageKind = MapPath::MapStageKind;
    using ValueList = System::Collections::Generic::List<float>;
    using KindList = System::Collections::Generic::List<MapStageKind>;
    static constexpr int32_t kDefaultLength = 7;

    SR_NONSERIALIZED_FIELD(int32_t, head) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, length) = kDefaultLength;
    SR_NONSERIALIZED_FIELD(sr::Ref<ValueList>, values);
    SR_NONSERIALIZED_FIELD(sr::Ref<KindList>, kinds);
    SR_NONSERIALIZED_FIELD(bool, loaded) = false;
    SR_NONSERIALIZED_FIELD(bool, configReady) = false;

    void RefreshLength();
    void Resize(int32_t n);
    void RecordRunValue();
    // On to the next entry, which takes the current stage's kind.
    void Advance();
    // The kinds and the sum of the values of the last n entries, newest first.
    sr::Ref<KindList> GetRecentKinds(int32_t n) const;
    float SumRecentValues(int32_t n) const;
    void Save();
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root);

protected:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnSaveDataLoaded);
    SR_METHOD(OnConfigLoaded);
    SR_METHOD(OnRunEnded);
    SR_METHOD(OnSaveRequested);
    void Awake() override;
    void OnDestroy();
    void OnConfigLoaded() {
        configReady = true;
        RefreshLength();
    }
    void OnRunEnded() { RecordRunValue(); }
    void OnSaveRequested() { Save(); }

private:
    int32_t DaysSinceSave(const SaveDataSection& root) const;
    void LoadEntries(const SaveDataSection& root);
    void ClearRange(int32_t start, int32_t n);
    void NormaliseHead();
};

}  // namespace Game
