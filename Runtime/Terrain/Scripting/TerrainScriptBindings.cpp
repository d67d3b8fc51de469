// Bodies of OrvanEngine.TerrainData::HasUser and the Terrain calls. Calls on
// the native instance use the pointer as given, unchecked: the script class
// made it and keeps it until Cleanup. Only Construct and HasUser raise.
#include <cstddef>
#include <cstring>
#include "Runtime/Terrain/Scripting/TerrainScriptBindings.h"

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Player/Modules/ITerrainManager.h"
#include "Runtime/Scripting/Components/ScriptBehaviourScripting.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/NativeTerrain.h"
#include "Runtime/Terrain/TerrainData.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Vector2.h"
#include "ScriptAPI/Vector3.h"

namespace {

NativeTerrain& T(void* instance) { return *static_cast<NativeTerrain*>(instance); }

ScriptingObjectPtr WrapperOf(Object* object) { return object ? GetOrCreateScriptingWrapper(object) : nullptr; }

// The script class Terrain of the engine's script image.
ScriptingClassPtr TerrainClass() {
    static ScriptingClassPtr klass = ScriptingClassFromName(
        ScriptingClassGetImage(OrvanEngine::Object::StaticClass()), "OrvanEngine", "Terrain");
    return klass;
}

// The first script component of the game object whose class is Terrain or derives from it.
ScriptingObjectPtr FirstTerrainComponent(const NativeTerrain* terrain) {
    Orvan::GameObject* gameObject = terrain ? terrain->GetGameObject() : nullptr;
    ScriptingClassPtr terrainClass = TerrainClass();
    if (!gameObject || !terrainClass) return nullptr;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i) {
        Orvan::Component* component = gameObject->GetComponentAtIndex(i);
        if (!Object::IsDerivedFrom(component, kClassScriptBehaviour)) continue;
        ScriptingClassPtr klass = GetScriptBehaviourClass(*static_cast<ScriptBehaviour*>(component));
        if (klass && (klass == terrainClass || ScriptingClassIsSubclassOf(klass, terrainClass)))
            return GetOrCreateScriptingWrapper(component);
    }
    return nullptr;
}

bool TerrainData_HasUser(ScriptingObjectPtr self, ScriptingObjectPtr user) {
    auto* data = static_cast<TerrainData*>(ScriptingObjectToNativeOrRaise(self, kClassTerrainData));
    auto* gameObject = static_cast<Orvan::GameObject*>(ScriptingObjectToNative(user, kClassGameObject));
    return data->HasUser(gameObject);
}

void Terrain_MakeSureObjectIsAlive(ScriptingObjectPtr self) { ScriptingObjectToNative(self, kClassScriptBehaviour); }

void* Terrain_Construct(ScriptingObjectPtr self) {
    auto* component = static_cast<Orvan::Component*>(ScriptingObjectToNativeOrRaise(self, kClassScriptBehaviour));
    return ORVAN_NEW(NativeTerrain, kMemTerrain, component->GetGameObjectPtr());
}

void Terrain_Cleanup(void* instance) {
    if (instance) ORVAN_DELETE(static_cast<NativeTerrain*>(instance), kMemTerrain);
}

int32_t Terrain_GetEditorRenderFlags(void* t) { return T(t).m_EditorRenderFlags; }
void Terrain_SetEditorRenderFlags(void* t, int32_t value) { T(t).m_EditorRenderFlags = value; }

ScriptingObjectPtr Terrain_Internal_GetTerrainData(void* t) { return WrapperOf(T(t).GetTerrainDataPtr()); }
void Terrain_Internal_SetTerrainData(void* t, ScriptingObjectPtr data) {
    T(t).m_TerrainData = data ? ScriptingObjectGetInstanceID(data) : 0;
}

#define ORVAN_TERRAIN_FIELD(TYPE, NAME, FIELD)                                 \
    TYPE Terrain_Internal_Get##NAME(void* t) { return T(t).FIELD; }            \
    void Terrain_Internal_Set##NAME(void* t, TYPE value) { T(t).FIELD = value; }

ORVAN_TERRAIN_FIELD(float, TreeDistance, m_TreeDistance)
ORVAN_TERRAIN_FIELD(float, TreeBillboardDistance, m_TreeBillboardDistance)
ORVAN_TERRAIN_FIELD(float, TreeCrossFadeLength, m_TreeCrossFadeLength)
ORVAN_TERRAIN_FIELD(int32_t, TreeMaximumFullLODCount, m_TreeMaximumFullLODCount)
ORVAN_TERRAIN_FIELD(float, DetailObjectDistance, m_DetailObjectDistance)
ORVAN_TERRAIN_FIELD(float, HeightmapPixelError, m_HeightmapPixelError)
ORVAN_TERRAIN_FIELD(int32_t, HeightmapMaximumLOD, m_HeightmapMaximumLOD)
ORVAN_TERRAIN_FIELD(float, BasemapDistance, m_BasemapDistance)
ORVAN_TERRAIN_FIELD(bool, CastShadows, m_CastShadows)
ORVAN_TERRAIN_FIELD(bool, DrawTreesAndFoliage, m_DrawTreesAndFoliage)
ORVAN_TERRAIN_FIELD(bool, CollectDetailPatches, m_CollectDetailPatches)

#undef ORVAN_TERRAIN_FIELD

float Terrain_Internal_GetDetailObjectDensity(void* t) { return T(t).m_DetailObjectDensity; }
void Terrain_Internal_SetDetailObjectDensity(void* t, float value) { T(t).SetDetailObjectDensity(value); }
int32_t Terrain_Internal_GetLightmapIndex(void* t) { return T(t).m_LightmapIndex; }
void Terrain_Internal_SetLightmapIndex(void* t, int32_t value) { T(t).SetLightmapIndex(value); }
int32_t Terrain_Internal_GetLightmapSize(void* t) { return T(t).m_LightmapSize; }
// Nothing native reads the size: the script field alone holds it.
void Terrain_Internal_SetLightmapSize(void*, int32_t) {}

ScriptingObjectPtr Terrain_Internal_GetMaterialTemplate(void* t) {
    return WrapperOf(PPtr<Material>(T(t).m_MaterialTemplate).Get());
}
void Terrain_Internal_SetMaterialTemplate(void* t, ScriptingObjectPtr material) {
    Object* native = ScriptingObjectToNative(material, kClassMaterial);
    T(t).m_MaterialTemplate = native ? native->GetInstanceID() : 0;
}

float Terrain_INTERNAL_CALL_Internal_SampleHeight(ScriptingObjectPtr, void* t, const OrvanEngine::Vector3* p) {
    return T(t).SampleHeight(Vector3f(p->x, p->y, p->z));
}
void Terrain_Internal_ApplyDelayedHeightmapModification(void* t) { T(t).ApplyDelayedHeightmapModification(); }
// Trees are placed and removed by the tree database, which this terrain
// does not draw yet: the calls are accepted and change nothing.
// The script struct is the stored record's first 32 bytes: position,
// scales, the two colours and the prototype index.
void Terrain_INTERNAL_CALL_Internal_AddTreeInstance(ScriptingObjectPtr, void* t, const void* instance) {
    static_assert(offsetof(TreeInstance, index) == 28, "the script tree instance layout");
    if (!instance) return;
    TreeInstance tree;
    std::memcpy(static_cast<void*>(&tree), instance, offsetof(TreeInstance, index) + sizeof(int));
    T(t).AddTreeInstance(tree);
}
void Terrain_INTERNAL_CALL_Internal_RemoveTrees(ScriptingObjectPtr, void* t, const OrvanEngine::Vector2* position,
                                                float radius, int32_t prototypeIndex) {
    if (position) T(t).RemoveTrees(position->x, position->y, radius, prototypeIndex);
}
void Terrain_Internal_SetNeighbors(void* t, void* left, void* top, void* right, void* bottom) {
    T(t).SetNeighbors(static_cast<NativeTerrain*>(left), static_cast<NativeTerrain*>(top),
                      static_cast<NativeTerrain*>(right), static_cast<NativeTerrain*>(bottom));
}
OrvanEngine::Vector3 Terrain_Internal_GetPosition(void* t) {
    const Vector3f p = T(t).GetPosition();
    return OrvanEngine::Vector3(p.x, p.y, p.z);
}
void Terrain_Internal_Flush(void* t) { T(t).Flush(); }
void Terrain_Internal_OnTerrainChanged(void* t, int32_t flags) { T(t).OnTerrainChanged(flags); }

void Terrain_Internal_OnEnable(void* t) {
    T(t).RegisterWithTerrainData();
    GetITerrainManager().AddTerrain(T(t));
}
void Terrain_Internal_OnDisable(void* t) {
    GetITerrainManager().RemoveTerrain(T(t));
    T(t).UnregisterFromTerrainData();
    T(t).Flush();
}

ScriptingObjectPtr Terrain_get_activeTerrain() {
    NativeTerrain* active = GetITerrainManager().GetActiveTerrain();
    return active ? FirstTerrainComponent(active) : nullptr;
}

ScriptingArrayPtr Terrain_get_activeTerrains() {
    const std::vector<NativeTerrain*>& terrains = GetITerrainManager().GetActiveTerrains();
    ScriptingArrayPtr array =
        ScriptingArrayNew(TerrainClass(), int(sizeof(void*)), int(terrains.size()));
    if (!array) return nullptr;
    for (size_t i = 0; i < terrains.size(); ++i)
        ScriptingArraySetReference(array, int(i), FirstTerrainComponent(terrains[i]));
    return array;
}

const InternalCallEntry kCalls[] = {
    {"OrvanEngine.TerrainData::HasUser", &AddBody<&TerrainData_HasUser>},
    {"OrvanEngine.Terrain::MakeSureObjectIsAlive", &AddBody<&Terrain_MakeSureObjectIsAlive>},
    {"OrvanEngine.Terrain::Construct", &AddBody<&Terrain_Construct>},
    {"OrvanEngine.Terrain::Cleanup", &AddBody<&Terrain_Cleanup>},
    {"OrvanEngine.Terrain::GetEditorRenderFlags", &AddBody<&Terrain_GetEditorRenderFlags>},
    {"OrvanEngine.Terrain::SetEditorRenderFlags", &AddBody<&Terrain_SetEditorRenderFlags>},
    {"OrvanEngine.Terrain::Internal_GetTerrainData", &AddBody<&Terrain_Internal_GetTerrainData>},
    {"OrvanEngine.Terrain::Internal_SetTerrainData", &AddBody<&Terrain_Internal_SetTerrainData>},
    {"OrvanEngine.Terrain::Internal_GetTreeDistance", &AddBody<&Terrain_Internal_GetTreeDistance>},
    {"OrvanEngine.Terrain::Internal_SetTreeDistance", &AddBody<&Terrain_Internal_SetTreeDistance>},
    {"OrvanEngine.Terrain::Internal_GetTreeBillboardDistance", &AddBody<&Terrain_Internal_GetTreeBillboardDistance>},
    {"OrvanEngine.Terrain::Internal_SetTreeBillboardDistance", &AddBody<&Terrain_Internal_SetTreeBillboardDistance>},
    {"OrvanEngine.Terrain::Internal_GetTreeCrossFadeLength", &AddBody<&Terrain_Internal_GetTreeCrossFadeLength>},
    {"OrvanEngine.Terrain::Internal_SetTreeCrossFadeLength", &AddBody<&Terrain_Internal_SetTreeCrossFadeLength>},
    {"OrvanEngine.Terrain::Internal_GetTreeMaximumFullLODCount",
     &AddBody<&Terrain_Internal_GetTreeMaximumFullLODCount>},
    {"OrvanEngine.Terrain::Internal_SetTreeMaximumFullLODCount",
     &AddBody<&Terrain_Internal_SetTreeMaximumFullLODCount>},
    {"OrvanEngine.Terrain::Internal_GetDetailObjectDistance", &AddBody<&Terrain_Internal_GetDetailObjectDistance>},
    {"OrvanEngine.Terrain::Internal_SetDetailObjectDistance", &AddBody<&Terrain_Internal_SetDetailObjectDistance>},
    {"OrvanEngine.Terrain::Internal_GetDetailObjectDensity", &AddBody<&Terrain_Internal_GetDetailObjectDensity>},
    {"OrvanEngine.Terrain::Internal_SetDetailObjectDensity", &AddBody<&Terrain_Internal_SetDetailObjectDensity>},
    {"OrvanEngine.Terrain::Internal_GetHeightmapPixelError", &AddBody<&Terrain_Internal_GetHeightmapPixelError>},
    {"OrvanEngine.Terrain::Internal_SetHeightmapPixelError", &AddBody<&Terrain_Internal_SetHeightmapPixelError>},
    {"OrvanEngine.Terrain::Internal_GetHeightmapMaximumLOD", &AddBody<&Terrain_Internal_GetHeightmapMaximumLOD>},
    {"OrvanEngine.Terrain::Internal_SetHeightmapMaximumLOD", &AddBody<&Terrain_Internal_SetHeightmapMaximumLOD>},
    {"OrvanEngine.Terrain::Internal_GetBasemapDistance", &AddBody<&Terrain_Internal_GetBasemapDistance>},
    {"OrvanEngine.Terrain::Internal_SetBasemapDistance", &AddBody<&Terrain_Internal_SetBasemapDistance>},
    {"OrvanEngine.Terrain::Internal_GetLightmapIndex", &AddBody<&Terrain_Internal_GetLightmapIndex>},
    {"OrvanEngine.Terrain::Internal_SetLightmapIndex", &AddBody<&Terrain_Internal_SetLightmapIndex>},
    {"OrvanEngine.Terrain::Internal_GetLightmapSize", &AddBody<&Terrain_Internal_GetLightmapSize>},
    {"OrvanEngine.Terrain::Internal_SetLightmapSize", &AddBody<&Terrain_Internal_SetLightmapSize>},
    {"OrvanEngine.Terrain::Internal_GetCastShadows", &AddBody<&Terrain_Internal_GetCastShadows>},
    {"OrvanEngine.Terrain::Internal_SetCastShadows", &AddBody<&Terrain_Internal_SetCastShadows>},
    {"OrvanEngine.Terrain::Internal_GetMaterialTemplate", &AddBody<&Terrain_Internal_GetMaterialTemplate>},
    {"OrvanEngine.Terrain::Internal_SetMaterialTemplate", &AddBody<&Terrain_Internal_SetMaterialTemplate>},
    {"OrvanEngine.Terrain::Internal_GetDrawTreesAndFoliage", &AddBody<&Terrain_Internal_GetDrawTreesAndFoliage>},
    {"OrvanEngine.Terrain::Internal_SetDrawTreesAndFoliage", &AddBody<&Terrain_Internal_SetDrawTreesAndFoliage>},
    {"OrvanEngine.Terrain::Internal_GetCollectDetailPatches", &AddBody<&Terrain_Internal_GetCollectDetailPatches>},
    {"OrvanEngine.Terrain::Internal_SetCollectDetailPatches", &AddBody<&Terrain_Internal_SetCollectDetailPatches>},
    {"OrvanEngine.Terrain::INTERNAL_CALL_Internal_SampleHeight",
     &AddBody<&Terrain_INTERNAL_CALL_Internal_SampleHeight>},
    {"OrvanEngine.Terrain::Internal_ApplyDelayedHeightmapModification",
     &AddBody<&Terrain_Internal_ApplyDelayedHeightmapModification>},
    {"OrvanEngine.Terrain::INTERNAL_CALL_Internal_AddTreeInstance",
     &AddBody<&Terrain_INTERNAL_CALL_Internal_AddTreeInstance>},
    {"OrvanEngine.Terrain::Internal_SetNeighbors", &AddBody<&Terrain_Internal_SetNeighbors>},
    {"OrvanEngine.Terrain::Internal_GetPosition", &AddBody<&Terrain_Internal_GetPosition>},
    {"OrvanEngine.Terrain::Internal_Flush", &AddBody<&Terrain_Internal_Flush>},
    {"OrvanEngine.Terrain::INTERNAL_CALL_Internal_RemoveTrees", &AddBody<&Terrain_INTERNAL_CALL_Internal_RemoveTrees>},
    {"OrvanEngine.Terrain::Internal_OnTerrainChanged", &AddBody<&Terrain_Internal_OnTerrainChanged>},
    {"OrvanEngine.Terrain::Internal_OnEnable", &AddBody<&Terrain_Internal_OnEnable>},
    {"OrvanEngine.Terrain::Internal_OnDisable", &AddBody<&Terrain_Internal_OnDisable>},
    {"OrvanEngine.Terrain::get_activeTerrain", &AddBody<&Terrain_get_activeTerrain>},
    {"OrvanEngine.Terrain::get_activeTerrains", &AddBody<&Terrain_get_activeTerrains>},
};

}  // namespace

const std::vector<std::string>& TerrainInternalCallRegistrationNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const InternalCallEntry& entry : kCalls) list.emplace_back(entry.name);
        return list;
    }();
    return names;
}

void RegisterTerrainScriptBindings() {
    for (const InternalCallEntry& entry : kCalls) entry.add(entry.name);
}
