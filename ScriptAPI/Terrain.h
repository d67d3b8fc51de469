#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Array.h"
#include "ScriptAPI/Color32.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "ScriptAPI/Vector2.h"
#include "ScriptAPI/Vector3.h"

namespace OrvanEngine {

// What changed in a terrain data object ("OnTerrainChanged").
enum class TerrainChangedFlags : int32_t {
    Heightmap = 1,
    TreeInstances = 2,
    DelayedHeightmapUpdate = 4,
    FlushEverythingImmediately = 8,
    RemoveDirtyDetailsImmediately = 16,
    WillBeDestroyed = 256,
};
SR_ENUM(TerrainChangedFlags, "OrvanEngine", "TerrainChangedFlags");

// One placed tree: its normalised position, scales, colours and prototype.
struct TreeInstance {
    SR_STRUCT_IN("OrvanEngine", TreeInstance);

public:
    SR_FIELD(Vector3, position);
    SR_FIELD(float, widthScale) = 0.0f;
    SR_FIELD(float, heightScale) = 0.0f;
    SR_FIELD(Color32, color);
    SR_FIELD(Color32, lightmapColor);
    SR_FIELD(int32_t, prototypeIndex) = 0;
};

// The terrain asset as scripts see it.
class TerrainData : public Object {
    SR_CLASS_IN("OrvanEngine", TerrainData, Object);

public:
    // Whether the game object draws or collides with this data.
    bool HasUser(const sr::Ref<GameObject>& user);
};

// A terrain drawn from its terrain data. The fields here are the settings'
// source: the native terrain only mirrors them, and a native value changed
// behind their back is written over at the next read.
class Terrain : public ScriptBehaviour {
    SR_CLASS_IN("OrvanEngine", Terrain, ScriptBehaviour);

public:
    // The native terrain, made on first need with every setting pushed.
    void* get_InternalInstance();
    void set_InternalInstance(void* instance) { m_TerrainInstance = instance; }

    sr::Ref<TerrainData> get_terrainData();
    void set_terrainData(const sr::Ref<TerrainData>& value);
    float get_treeDistance();
    void set_treeDistance(float value);
    float get_treeBillboardDistance();
    void set_treeBillboardDistance(float value);
    float get_treeCrossFadeLength();
    void set_treeCrossFadeLength(float value);
    int32_t get_treeMaximumFullLODCount();
    void set_treeMaximumFullLODCount(int32_t value);
    float get_detailObjectDistance();
    void set_detailObjectDistance(float value);
    float get_detailObjectDensity();
    void set_detailObjectDensity(float value);
    float get_heightmapPixelError();
    void set_heightmapPixelError(float value);
    int32_t get_heightmapMaximumLOD();
    void set_heightmapMaximumLOD(int32_t value);
    float get_basemapDistance();
    void set_basemapDistance(float value);
    // The same setting under a second name.
    float get_splatmapDistance() { return get_basemapDistance(); }
    void set_splatmapDistance(float value) { set_basemapDistance(value); }
    int32_t get_lightmapIndex();
    void set_lightmapIndex(int32_t value);
    void SetLightmapIndex(int32_t value) { set_lightmapIndex(value); }
    void ShiftLightmapIndex(int32_t offset) { set_lightmapIndex(get_lightmapIndex() + offset); }
    int32_t get_lightmapSize();
    void set_lightmapSize(int32_t value);
    bool get_castShadows();
    void set_castShadows(bool value);
    sr::Ref<Material> get_materialTemplate();
    void set_materialTemplate(const sr::Ref<Material>& value);
    bool get_drawTreesAndFoliage();
    void set_drawTreesAndFoliage(bool value);
    bool get_collectDetailPatches();
    void set_collectDetailPatches(bool value);
    int32_t get_editorRenderFlags();
    void set_editorRenderFlags(int32_t value);

    float SampleHeight(Vector3 worldPosition);
    void ApplyDelayedHeightmapModification();
    void AddTreeInstance(const TreeInstance& instance);
    void RemoveTrees(Vector2 position, float radius, int32_t prototypeIndex);
    // Any may be null (a destroyed terrain counts as null).
    void SetNeighbors(const sr::Ref<Terrain>& left, const sr::Ref<Terrain>& top, const sr::Ref<Terrain>& right,
                      const sr::Ref<Terrain>& bottom);
    Vector3 GetPosition();
    void Flush();
    void OnTerrainChanged(TerrainChangedFlags flags);
    SR_METHOD(OnTerrainChanged);

    void OnEnable();
    SR_METHOD(OnEnable);
    void OnDisable();
    SR_METHOD(OnDisable);
    void OnDestroy();
    SR_METHOD(OnDestroy);

    static sr::Ref<Terrain> get_activeTerrain();
    static sr::Ref<sr::Array<sr::Ref<Terrain>>> get_activeTerrains();
    // A new static game object holding a Terrain and a TerrainCollider on the data.
    static sr::Ref<GameObject> CreateTerrainGameObject(const sr::Ref<TerrainData>& assignTerrain);
    // Re-registers every active terrain whose data no longer lists it.
    static void RefreshTerrainUsers();

private:
    SR_SERIALIZE_FIELD(sr::Ref<TerrainData>, m_TerrainData);
    SR_SERIALIZE_FIELD(float, m_TreeDistance) = 5000.0f;
    SR_SERIALIZE_FIELD(float, m_TreeBillboardDistance) = 50.0f;
    SR_SERIALIZE_FIELD(float, m_TreeCrossFadeLength) = 5.0f;
    SR_SERIALIZE_FIELD(int32_t, m_TreeMaximumFullLODCount) = 50;
    SR_SERIALIZE_FIELD(float, m_DetailObjectDistance) = 80.0f;
    SR_SERIALIZE_FIELD(float, m_DetailObjectDensity) = 1.0f;
    SR_SERIALIZE_FIELD(float, m_HeightmapPixelError) = 5.0f;
    SR_SERIALIZE_FIELD(float, m_SplatMapDistance) = 1000.0f;
    SR_SERIALIZE_FIELD(int32_t, m_HeightmapMaximumLOD) = 0;
    SR_SERIALIZE_FIELD(bool, m_CastShadows) = true;
    SR_SERIALIZE_FIELD(int32_t, m_LightmapIndex) = -1;
    SR_SERIALIZE_FIELD(int32_t, m_LightmapSize) = 1024;
    SR_SERIALIZE_FIELD(bool, m_DrawTreesAndFoliage) = true;
    SR_SERIALIZE_FIELD(bool, m_CollectDetailPatches) = true;
    SR_SERIALIZE_FIELD(sr::Ref<Material>, m_MaterialTemplate);
    void* m_TerrainInstance = nullptr;
};

void AddTerrainClasses(sr::Image& engine);

}  // namespace OrvanEngine
