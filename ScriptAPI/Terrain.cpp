#include "ScriptAPI/Terrain.h"

#include <vector>

#include "Platform/ScriptRuntime/SystemType.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/TerrainInternalCalls.h"

namespace OrvanEngine {

namespace calls = TerrainInternalCalls;

namespace {

// Null or destroyed.
bool IsNull(const Object* object) { return Object::CompareBaseObjects(object, nullptr); }

// The same engine object, or both none.
bool SameObject(const Object* a, const Object* b) { return Object::CompareBaseObjects(a, b); }


}  // namespace

bool TerrainData::HasUser(const sr::Ref<GameObject>& user) { return calls::TerrainData_HasUser(this, user.get()); }

void* Terrain::get_InternalInstance() {
    calls::Terrain_MakeSureObjectIsAlive(this);
    if (m_TerrainInstance) return m_TerrainInstance;
    void* instance = calls::Terrain_Construct(this);
    m_TerrainInstance = instance;
    calls::Terrain_SetTerrainData(instance, m_TerrainData.get());
    calls::Terrain_SetTreeDistance(instance, m_TreeDistance);
    calls::Terrain_SetTreeBillboardDistance(instance, m_TreeBillboardDistance);
    calls::Terrain_SetTreeCrossFadeLength(instance, m_TreeCrossFadeLength);
    calls::Terrain_SetTreeMaximumFullLODCount(instance, m_TreeMaximumFullLODCount);
    calls::Terrain_SetDetailObjectDistance(instance, m_DetailObjectDistance);
    calls::Terrain_SetDetailObjectDensity(instance, m_DetailObjectDensity);
    calls::Terrain_SetHeightmapPixelError(instance, m_HeightmapPixelError);
    calls::Terrain_SetBasemapDistance(instance, m_SplatMapDistance);
    calls::Terrain_SetHeightmapMaximumLOD(instance, m_HeightmapMaximumLOD);
    calls::Terrain_SetCastShadows(instance, m_CastShadows);
    calls::Terrain_SetLightmapIndex(instance, m_LightmapIndex);
    calls::Terrain_SetLightmapSize(instance, m_LightmapSize);
    calls::Terrain_SetDrawTreesAndFoliage(instance, m_DrawTreesAndFoliage);
    calls::Terrain_SetCollectDetailPatches(instance, m_CollectDetailPatches);
    calls::Terrain_SetMaterialTemplate(instance, m_MaterialTemplate.get());
    return instance;
}

sr::Ref<TerrainData> Terrain::get_terrainData() {
    void* instance = get_InternalInstance();
    sr::Ref<TerrainData> native(calls::Terrain_GetTerrainData(instance));
    if (!SameObject(m_TerrainData.get(), native.get())) calls::Terrain_SetTerrainData(instance, m_TerrainData.get());
    return m_TerrainData;
}
void Terrain::set_terrainData(const sr::Ref<TerrainData>& value) {
    m_TerrainData = value;
    calls::Terrain_SetTerrainData(get_InternalInstance(), value.get());
}

// The read rule of every setting: the script value wins, and a native value
// that drifted from it is set back.
#define ORVAN_TERRAIN_SETTING(TYPE, PROPERTY, FIELD, CALL)                                                 \
    TYPE Terrain::get_##PROPERTY() {                                                                       \
        const TYPE field = FIELD;                                                                          \
        void* instance = get_InternalInstance();                                                           \
        if (calls::Terrain_Get##CALL(instance) != field) calls::Terrain_Set##CALL(instance, field);         \
        return field;                                                                                      \
    }                                                                                                      \
    void Terrain::set_##PROPERTY(TYPE value) {                                                             \
        FIELD = value;                                                                                     \
        calls::Terrain_Set##CALL(get_InternalInstance(), value);                                           \
    }

ORVAN_TERRAIN_SETTING(float, treeDistance, m_TreeDistance, TreeDistance)
ORVAN_TERRAIN_SETTING(float, treeBillboardDistance, m_TreeBillboardDistance, TreeBillboardDistance)
ORVAN_TERRAIN_SETTING(float, treeCrossFadeLength, m_TreeCrossFadeLength, TreeCrossFadeLength)
ORVAN_TERRAIN_SETTING(int32_t, treeMaximumFullLODCount, m_TreeMaximumFullLODCount, TreeMaximumFullLODCount)
ORVAN_TERRAIN_SETTING(float, detailObjectDistance, m_DetailObjectDistance, DetailObjectDistance)
ORVAN_TERRAIN_SETTING(float, detailObjectDensity, m_DetailObjectDensity, DetailObjectDensity)
ORVAN_TERRAIN_SETTING(float, heightmapPixelError, m_HeightmapPixelError, HeightmapPixelError)
ORVAN_TERRAIN_SETTING(int32_t, heightmapMaximumLOD, m_HeightmapMaximumLOD, HeightmapMaximumLOD)
ORVAN_TERRAIN_SETTING(float, basemapDistance, m_SplatMapDistance, BasemapDistance)
ORVAN_TERRAIN_SETTING(int32_t, lightmapIndex, m_LightmapIndex, LightmapIndex)
ORVAN_TERRAIN_SETTING(int32_t, lightmapSize, m_LightmapSize, LightmapSize)
ORVAN_TERRAIN_SETTING(bool, castShadows, m_CastShadows, CastShadows)
ORVAN_TERRAIN_SETTING(bool, drawTreesAndFoliage, m_DrawTreesAndFoliage, DrawTreesAndFoliage)
ORVAN_TERRAIN_SETTING(bool, collectDetailPatches, m_CollectDetailPatches, CollectDetailPatches)

#undef ORVAN_TERRAIN_SETTING

sr::Ref<Material> Terrain::get_materialTemplate() {
    void* instance = get_InternalInstance();
    sr::Ref<Material> native(calls::Terrain_GetMaterialTemplate(instance));
    if (!SameObject(m_MaterialTemplate.get(), native.get()))
        calls::Terrain_SetMaterialTemplate(instance, m_MaterialTemplate.get());
    return m_MaterialTemplate;
}
void Terrain::set_materialTemplate(const sr::Ref<Material>& value) {
    m_MaterialTemplate = value;
    calls::Terrain_SetMaterialTemplate(get_InternalInstance(), value.get());
}

int32_t Terrain::get_editorRenderFlags() { return calls::Terrain_GetEditorRenderFlags(get_InternalInstance()); }
void Terrain::set_editorRenderFlags(int32_t value) { calls::Terrain_SetEditorRenderFlags(get_InternalInstance(), value); }

float Terrain::SampleHeight(Vector3 worldPosition) {
    return calls::Terrain_SampleHeight(this, get_InternalInstance(), &worldPosition);
}
void Terrain::ApplyDelayedHeightmapModification() {
    calls::Terrain_ApplyDelayedHeightmapModification(get_InternalInstance());
}
void Terrain::AddTreeInstance(const TreeInstance& instance) {
    calls::Terrain_AddTreeInstance(this, get_InternalInstance(), &instance);
}
void Terrain::RemoveTrees(Vector2 position, float radius, int32_t prototypeIndex) {
    calls::Terrain_RemoveTrees(this, get_InternalInstance(), &position, radius, prototypeIndex);
}

void Terrain::SetNeighbors(const sr::Ref<Terrain>& left, const sr::Ref<Terrain>& top, const sr::Ref<Terrain>& right,
                           const sr::Ref<Terrain>& bottom) {
    auto instanceOf = [](const sr::Ref<Terrain>& terrain) -> void* {
        return IsNull(terrain.get()) ? nullptr : terrain->get_InternalInstance();
    };
    calls::Terrain_SetNeighbors(get_InternalInstance(), instanceOf(left), instanceOf(top), instanceOf(right),
                                instanceOf(bottom));
}

Vector3 Terrain::GetPosition() { return calls::Terrain_GetPosition(get_InternalInstance()); }
void Terrain::Flush() { calls::Terrain_Flush(get_InternalInstance()); }
void Terrain::OnTerrainChanged(TerrainChangedFlags flags) {
    calls::Terrain_OnTerrainChanged(get_InternalInstance(), flags);
}

void Terrain::OnEnable() { calls::Terrain_OnEnable(get_InternalInstance()); }
void Terrain::OnDisable() { calls::Terrain_OnDisable(get_InternalInstance()); }
void Terrain::OnDestroy() {
    OnDisable();
    calls::Terrain_Cleanup(m_TerrainInstance);
    m_TerrainInstance = nullptr;
}

sr::Ref<Terrain> Terrain::get_activeTerrain() { return sr::Ref<Terrain>(calls::Terrain_GetActiveTerrain()); }
sr::Ref<sr::Array<sr::Ref<Terrain>>> Terrain::get_activeTerrains() {
    return Object::ArrayAs<Terrain>(sr::Ref<System::Array>(calls::Terrain_GetActiveTerrains()));
}

sr::Ref<GameObject> Terrain::CreateTerrainGameObject(const sr::Ref<TerrainData>& assignTerrain) {
    auto components = sr::Array<sr::Ref<System::Type>>::New(2);
    (*components)[0] = sr::GetSystemType<Terrain>();
    (*components)[1] = sr::GetSystemType<TerrainCollider>();
    sr::Ref<GameObject> gameObject = GameObject::Create(sr::Str("Terrain"), components);
    if (!gameObject.get()) sr::detail::ThrowNullReference();
    gameObject->set_isStatic(true);
    sr::Ref<Terrain> terrain = Object::As<Terrain>(gameObject->GetComponent(sr::GetSystemType<Terrain>()));
    sr::Ref<TerrainCollider> collider =
        Object::As<TerrainCollider>(gameObject->GetComponent(sr::GetSystemType<TerrainCollider>()));
    if (IsNull(terrain.get()) || IsNull(collider.get())) sr::detail::ThrowNullReference();
    collider->set_terrainData(sr::Ref<Object>(assignTerrain.get()));
    terrain->set_terrainData(assignTerrain);
    terrain->OnEnable();
    return gameObject;
}

void Terrain::RefreshTerrainUsers() {
    sr::Ref<sr::Array<sr::Ref<Terrain>>> active = get_activeTerrains();
    std::vector<sr::Ref<Terrain>> terrains;
    if (active.get())
        for (int32_t i = 0; i < active->Length(); ++i) terrains.push_back((*active)[i]);
    for (const sr::Ref<Terrain>& terrain : terrains) {
        if (IsNull(terrain.get())) continue;
        sr::Ref<TerrainData> data = terrain->get_terrainData();
        if (IsNull(data.get())) {
            terrain->OnDisable();
        } else if (!data->HasUser(terrain->get_gameObject())) {
            terrain->OnDisable();
            terrain->OnEnable();
        }
    }
}

void AddTerrainClasses(sr::Image& engine) {
    engine.Add<TerrainChangedFlags>();
    engine.Add<TreeInstance>();
    engine.Add<TerrainData>();
    engine.Add<Terrain>();
    sr::Array<sr::Ref<Terrain>>::StaticClass();
}

}  // namespace OrvanEngine
