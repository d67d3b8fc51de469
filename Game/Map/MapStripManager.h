#pragma once
#include <cstdint>

#include "Game/Utilities/ConfigParser.h"
#include "Game/Framework/Singleton.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Texture.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class MapAudio;
class MapStage;

// The post-run map's strip of stages: the authored stages of the map data
// followed by those the generator makes on demand, the stage the marker
// stands in and the next one, the scene objects the other map parts use
// (stage origin and spacing, figure prefabs and parent, HUD anchors) and
// the map camera with the texture it draws the strip into. Placed stages
// lie one spacing apart in the order they were placed since the last reset.
class MapStripManager : public Singleton<MapStripManager> {
    SR_CLASS(MapStripManager, Singleton<MapStripManager>);

public:
    using StageList = System::Collections::Generic::List<sr::Ref<MapStage>>;
    using TransformRef = sr::Ref<OrvanEngine::Transform>;
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;
    using Vector3 = OrvanEngine::Vector3;

    static constexpr int32_t kPostRunDisplay = 1;
    static constexpr int32_t kTextureWidth = 1024, kTextureHeight = 1244;
    static constexpr int32_t kLowTextureWidth = 512, kLowTextureHeight = 622;
    static constexpr int32_t kTextureDepth = 16;

    SR_FIELD(sr::Ref<StageList>, stages);
    SR_FIELD(sr::Ref<MapAudio>, mapAudio);
    SR_FIELD(sr::Ref<OrvanEngine::Component>, displayObjectA);
    SR_FIELD(sr::Ref<OrvanEngine::Component>, displayObjectB);
    SR_FIELD(GameObjectRef, figureParent);
    SR_FIELD(sr::Ref<OrvanEngine::Camera>, mapCamera);
    SR_FIELD(TransformRef, stageOrigin);
    SR_FIELD(TransformRef, cameraPlacement);
    SR_FIELD(Vector3, stageSpacing);
    SR_FIELD(GameObjectRef, figurePrefabA);
    SR_FIELD(GameObjectRef, figurePrefabB);
    SR_FIELD(TransformRef, hudTopLeft);
    SR_FIELD(TransformRef, hudBottomRight);
    SR_NONSERIALIZED_FIELD(sr::Ref<MapStage>, currentStage);
    SR_NONSERIALIZED_FIELD(sr::Ref<MapStage>, nextStage);
    SR_NONSERIALIZED_FIELD(bool, dataLoaded) = false;
    SR_NONSERIALIZED_FIELD(bool, prepared) = false;
    SR_NONSERIALIZED_FIELD(bool, loadRequested) = false;
    SR_NONSERIALIZED_FIELD(int32_t, baseStageCount) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, lastStageIndex) = 0;
    SR_NONSERIALIZED_FIELD(Vector3, cameraStartPosition);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Quaternion, cameraStartRotation);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::RenderTexture>, mapTexture);
    SR_NONSERIALIZED_FIELD(int32_t, displayMode) = 0;
    SR_NONSERIALIZED_FIELD(bool, configReady) = false;
    SR_NONSERIALIZED_FIELD(Vector3, originOffset);

    sr::Ref<StageList> get_Stages() const { return stages; }
    void SetStages(const sr::Ref<StageList>& list);
    sr::Ref<MapStage> get_CurrentStage() const { return currentStage; }
    sr::Ref<MapStage> get_NextStage() const { return nextStage; }
    int32_t get_CurrentStageIndex() const;
    int32_t get_LastStageIndex() const { return lastStageIndex; }
    int32_t get_DisplayMode() const { return displayMode; }
    void set_DisplayMode(int32_t value) { displayMode = value; }
    bool get_ConfigReady() const { return configReady; }
    void set_ConfigReady(bool value) { configReady = value; }

    static bool IsReady();
    static bool IsDataLoaded();
    // Whether a live strip shows the map in the post-run panel.
    static bool IsPostRunDisplay() {
        const sr::Ref<MapStripManager> strip = get_Instance();
        return strip != nullptr && strip->displayMode == kPostRunDisplay;
    }
    // The post-run panel shows the map once the map's stages are known.
    static void OfferPostRunDisplay();

    // Shows the map's objects, switches its camera on, makes its texture
    // and prepares the stages.
    void Open();
    void ResetMap();
    void ClearMap();
    void AdvanceStage();
    void DropPreviousStage();
    void TrimToBaseStages();
    // The stage whose range holds the distance, the authored ones first,
    // then the stored generated ones, then new ones generated one by one;
    // none for no list, an empty one, or a generator that cannot go on.
    static sr::Ref<MapStage> FindStage(const sr::Ref<StageList>& list, float distance);
    static sr::Ref<StageList> StagesFromText(const sr::Ref<System::String>& text);
    static sr::Ref<StageList> StagesFromSections(const ConfigParser::Sections& sections);
    ConfigParser::Sections StagesToSections() const { return SectionsOf(stages); }
    // Section i "mapstage_<i>" holds stage i's start, end and file.
    static ConfigParser::Sections SectionsOf(const sr::Ref<StageList>& list);
    sr::Ref<System::String> StagesToText() const { return ConfigParser::ToText(StagesToSections()); }
    sr::Coro PrepareMap();

protected:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnMapStagesLoaded);
    SR_METHOD(OnConfigLoaded);
    SR_METHOD(OnMapHidden);
    SR_METHOD(PrepareMap);
    void Awake() override;
    void Start();
    void OnDestroy();
    void OnMapStagesLoaded(sr::Ref<System::Object> list);
    void OnConfigLoaded() { configReady = true; }
    void OnMapHidden();

private:
    void PlaceCamera();
    void CreateMapTexture();
    void ReleaseMapTexture();
    void DestroyFigures();
    // Drops the objects of every stage outside the current one to the target.
    void DropStagesOffTheWay(const sr::Ref<MapStage>& target);
    static void ShowPath(const sr::Ref<MapStage>& stage, bool shown);
};

}  // namespace Game
