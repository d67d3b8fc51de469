#pragma once
#include <cstdint>

#include "Game/Utilities/ConfigParser.h"
#include "Game/Save/SaveData.h"
#include "Game/Framework/Singleton.h"
#include "Game/Map/MapPath.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AnimationCurve.h"

namespace Game {

class MapStage;
class MapStageHistory;

// Makes the stages after the authored ones, one at a time: a copy of an
// authored stage of the kind seen least lately, as long as the previous
// stage scaled by the recent run values, with random rewards. It keeps each
// generated stage's configuration in the save data, so the same stages come
// back after a restart (a finished one without its rewards).
class MapStageGenerator : public Singleton<MapStageGenerator> {
    SR_CLASS(MapStageGenerator, Singleton<MapStageGenerator>);

public:
    using MapStageKind = MapPath::MapStageKind;
    using DocumentList = System::Collections::Generic::List<ConfigParser::Sections>;
    using StageList = System::Collections::Generic::List<sr::Ref<MapStage>>;
    using StringRef = sr::Ref<System::String>;

    // How often a kind occurs among the recent ones.
    class KindCount : public System::Object {
        SR_CLASS(KindCount, System::Object);

    public:
        KindCount() = default;
        KindCount(MapStageKind kind, int32_t count) : kind(kind), count(count) {}
        SR_NONSERIALIZED_FIELD(MapStageKind, kind) = MapStageKind::Kind0;
        SR_NONSERIALIZED_FIELD(int32_t, count) = 0;
        bool Equals(const System::Object* other) const override;
        sr::Ref<System::String> ToString() const override;
    };
    using KindCountList = System::Collections::Generic::List<sr::Ref<KindCount>>;

    SR_FIELD(int32_t, recentCount) = 1;
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, lengthCurve);
    SR_FIELD(int32_t, minRewards) = 0;
    SR_FIELD(int32_t, maxRewards) = 0;
    SR_FIELD(int32_t, figurePercent) = 0;
    SR_FIELD(sr::Ref<sr::Array<StringRef>>, rewardItemIds);
    SR_NONSERIALIZED_FIELD(sr::Ref<MapStageHistory>, history);
    SR_NONSERIALIZED_FIELD(sr::Ref<DocumentList>, generated);

    void Construct() override;
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root);
    // Stores the generated stages (the save data's SaveRequested).
    void OnSaveRequested();
    // The stage after the previous one; null without a template or previous stage.
    sr::Ref<MapStage> Generate(const sr::Ref<MapStage>& previous);
    sr::Ref<MapStage> ChooseTemplate(const sr::Ref<MapStage>& previous);
    // Ten times the scaled tenth of the length, rounded half to even.
    float ScaleLength(float base);
    void GenerateRewards(MapStage& stage);
    ConfigParser::Sections BuildStageConfig(MapStage& stage);
    // Every kind but 0 with its count among the kinds, fewest first.
    static sr::Ref<KindCountList> CountKinds(const sr::Ref<System::Collections::Generic::List<MapStageKind>>& kinds);
    sr::Ref<StageList> BuildGeneratedStages() const;
    // Whether a generated stage starts inside one of the stages.
    bool AnyOverlaps(const StageList& stages, int32_t count) const;
    void ClearGenerated();
    // A stage document in the save data's one-line form, lines ended by
    // "|"; null for a document with a "|" of its own, which would not read back.
    static StringRef StoredForm(const ConfigParser::Sections& document);
    static ConfigParser::Sections FromStoredForm(const StringRef& text);

protected:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnSaveDataLoaded);
    SR_METHOD(OnSaveRequested);
    void Awake() override;
    void OnDestroy();

private:
    sr::Ref<MapStageHistory> History();
};

}  // namespace Game
