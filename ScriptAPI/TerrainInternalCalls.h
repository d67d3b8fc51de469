#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ScriptAPI/InternalCallCell.h"

namespace System {
class Array;
}  // namespace System

namespace OrvanEngine {

class GameObject;
class Material;
class Terrain;
class TerrainData;
struct TreeInstance;
struct Vector2;
struct Vector3;
enum class TerrainChangedFlags : int32_t;

// The terrain calls: the terrain data's user query and the Terrain calls,
// in their registration order. The native instance travels as an IntPtr.
//
// X(cell, "full name", signature)
#define ORVAN_SCRIPT_API_TERRAIN_INTERNAL_CALLS(X)                                                              \
    X(TerrainData_HasUser, "OrvanEngine.TerrainData::HasUser(OrvanEngine.GameObject)",                         \
      bool(TerrainData*, GameObject*))                                                                        \
    X(Terrain_MakeSureObjectIsAlive, "OrvanEngine.Terrain::MakeSureObjectIsAlive()", void(Terrain*))            \
    X(Terrain_Construct, "OrvanEngine.Terrain::Construct()", void*(Terrain*))                                  \
    X(Terrain_Cleanup, "OrvanEngine.Terrain::Cleanup(System.IntPtr)", void(void*))                             \
    X(Terrain_GetEditorRenderFlags, "OrvanEngine.Terrain::GetEditorRenderFlags(System.IntPtr)", int32_t(void*)) \
    X(Terrain_SetEditorRenderFlags, "OrvanEngine.Terrain::SetEditorRenderFlags(System.IntPtr,System.Int32)",    \
      void(void*, int32_t))                                                                                   \
    X(Terrain_GetTerrainData, "OrvanEngine.Terrain::Internal_GetTerrainData(System.IntPtr)", TerrainData*(void*)) \
    X(Terrain_SetTerrainData,                                                                                 \
      "OrvanEngine.Terrain::Internal_SetTerrainData(System.IntPtr,OrvanEngine.TerrainData)",                   \
      void(void*, TerrainData*))                                                                              \
    X(Terrain_GetTreeDistance, "OrvanEngine.Terrain::Internal_GetTreeDistance(System.IntPtr)", float(void*))    \
    X(Terrain_SetTreeDistance, "OrvanEngine.Terrain::Internal_SetTreeDistance(System.IntPtr,System.Single)",    \
      void(void*, float))                                                                                     \
    X(Terrain_GetTreeBillboardDistance, "OrvanEngine.Terrain::Internal_GetTreeBillboardDistance(System.IntPtr)", \
      float(void*))                                                                                           \
    X(Terrain_SetTreeBillboardDistance,                                                                       \
      "OrvanEngine.Terrain::Internal_SetTreeBillboardDistance(System.IntPtr,System.Single)", void(void*, float)) \
    X(Terrain_GetTreeCrossFadeLength, "OrvanEngine.Terrain::Internal_GetTreeCrossFadeLength(System.IntPtr)",    \
      float(void*))                                                                                           \
    X(Terrain_SetTreeCrossFadeLength,                                                                         \
      "OrvanEngine.Terrain::Internal_SetTreeCrossFadeLength(System.IntPtr,System.Single)", void(void*, float))   \
    X(Terrain_GetTreeMaximumFullLODCount,                                                                     \
      "OrvanEngine.Terrain::Internal_GetTreeMaximumFullLODCount(System.IntPtr)", int32_t(void*))               \
    X(Terrain_SetTreeMaximumFullLODCount,                                                                     \
      "OrvanEngine.Terrain::Internal_SetTreeMaximumFullLODCount(System.IntPtr,System.Int32)", void(void*, int32_t)) \
    X(Terrain_GetDetailObjectDistance, "OrvanEngine.Terrain::Internal_GetDetailObjectDistance(System.IntPtr)",  \
      float(void*))                                                                                           \
    X(Terrain_SetDetailObjectDistance,                                                                        \
      "OrvanEngine.Terrain::Internal_SetDetailObjectDistance(System.IntPtr,System.Single)", void(void*, float))  \
    X(Terrain_GetDetailObjectDensity, "OrvanEngine.Terrain::Internal_GetDetailObjectDensity(System.IntPtr)",    \
      float(void*))                                                                                           \
    X(Terrain_SetDetailObjectDensity,                                                                         \
      "OrvanEngine.Terrain::Internal_SetDetailObjectDensity(System.IntPtr,System.Single)", void(void*, float))   \
    X(Terrain_GetHeightmapPixelError, "OrvanEngine.Terrain::Internal_GetHeightmapPixelError(System.IntPtr)",    \
      float(void*))                                                                                           \
    X(Terrain_SetHeightmapPixelError,                                                                         \
      "OrvanEngine.Terrain::Internal_SetHeightmapPixelError(System.IntPtr,System.Single)", void(void*, float))   \
    X(Terrain_GetHeightmapMaximumLOD, "OrvanEngine.Terrain::Internal_GetHeightmapMaximumLOD(System.IntPtr)",    \
      int32_t(void*))                                                                                         \
    X(Terrain_SetHeightmapMaximumLOD,                                                                         \
      "OrvanEngine.Terrain::Internal_SetHeightmapMaximumLOD(System.IntPtr,System.Int32)", void(void*, int32_t))  \
    X(Terrain_GetBasemapDistance, "OrvanEngine.Terrain::Internal_GetBasemapDistance(System.IntPtr)", float(void*)) \
    X(Terrain_SetBasemapDistance, "OrvanEngine.Terrain::Internal_SetBasemapDistance(System.IntPtr,System.Single)", \
      void(void*, float))                                                                                     \
    X(Terrain_GetLightmapIndex, "OrvanEngine.Terrain::Internal_GetLightmapIndex(System.IntPtr)", int32_t(void*)) \
    X(Terrain_SetLightmapIndex, "OrvanEngine.Terrain::Internal_SetLightmapIndex(System.IntPtr,System.Int32)",   \
      void(void*, int32_t))                                                                                   \
    X(Terrain_GetLightmapSize, "OrvanEngine.Terrain::Internal_GetLightmapSize(System.IntPtr)", int32_t(void*))  \
    X(Terrain_SetLightmapSize, "OrvanEngine.Terrain::Internal_SetLightmapSize(System.IntPtr,System.Int32)",     \
      void(void*, int32_t))                                                                                   \
    X(Terrain_GetCastShadows, "OrvanEngine.Terrain::Internal_GetCastShadows(System.IntPtr)", bool(void*))       \
    X(Terrain_SetCastShadows, "OrvanEngine.Terrain::Internal_SetCastShadows(System.IntPtr,System.Boolean)",     \
      void(void*, bool))                                                                                      \
    X(Terrain_GetMaterialTemplate, "OrvanEngine.Terrain::Internal_GetMaterialTemplate(System.IntPtr)",          \
      Material*(void*))                                                                                       \
    X(Terrain_SetMaterialTemplate,                                                                            \
      "OrvanEngine.Terrain::Internal_SetMaterialTemplate(System.IntPtr,OrvanEngine.Material)",                 \
      void(void*, Material*))                                                                                 \
    X(Terrain_GetDrawTreesAndFoliage, "OrvanEngine.Terrain::Internal_GetDrawTreesAndFoliage(System.IntPtr)",    \
      bool(void*))                                                                                            \
    X(Terrain_SetDrawTreesAndFoliage,                                                                         \
      "OrvanEngine.Terrain::Internal_SetDrawTreesAndFoliage(System.IntPtr,System.Boolean)", void(void*, bool))   \
    X(Terrain_GetCollectDetailPatches, "OrvanEngine.Terrain::Internal_GetCollectDetailPatches(System.IntPtr)",  \
      bool(void*))                                                                                            \
    X(Terrain_SetCollectDetailPatches,                                                                        \
      "OrvanEngine.Terrain::Internal_SetCollectDetailPatches(System.IntPtr,System.Boolean)", void(void*, bool))  \
    X(Terrain_SampleHeight,                                                                                   \
      "OrvanEngine.Terrain::INTERNAL_CALL_Internal_SampleHeight(OrvanEngine.Terrain,System.IntPtr,"            \
      "OrvanEngine.Vector3&)",                                                                                 \
      float(Terrain*, void*, const Vector3*))                                                                 \
    X(Terrain_ApplyDelayedHeightmapModification,                                                              \
      "OrvanEngine.Terrain::Internal_ApplyDelayedHeightmapModification(System.IntPtr)", void(void*))           \
    X(Terrain_AddTreeInstance,                                                                                \
      "OrvanEngine.Terrain::INTERNAL_CALL_Internal_AddTreeInstance(OrvanEngine.Terrain,System.IntPtr,"         \
      "OrvanEngine.TreeInstance&)",                                                                            \
      void(Terrain*, void*, const TreeInstance*))                                                             \
    X(Terrain_SetNeighbors,                                                                                   \
      "OrvanEngine.Terrain::Internal_SetNeighbors(System.IntPtr,System.IntPtr,System.IntPtr,System.IntPtr,"    \
      "System.IntPtr)",                                                                                        \
      void(void*, void*, void*, void*, void*))                                                                \
    X(Terrain_GetPosition, "OrvanEngine.Terrain::Internal_GetPosition(System.IntPtr)", Vector3(void*))          \
    X(Terrain_Flush, "OrvanEngine.Terrain::Internal_Flush(System.IntPtr)", void(void*))                        \
    X(Terrain_RemoveTrees,                                                                                    \
      "OrvanEngine.Terrain::INTERNAL_CALL_Internal_RemoveTrees(OrvanEngine.Terrain,System.IntPtr,"             \
      "OrvanEngine.Vector2&,System.Single,System.Int32)",                                                      \
      void(Terrain*, void*, const Vector2*, float, int32_t))                                                  \
    X(Terrain_OnTerrainChanged,                                                                               \
      "OrvanEngine.Terrain::Internal_OnTerrainChanged(System.IntPtr,OrvanEngine.TerrainChangedFlags)",         \
      void(void*, TerrainChangedFlags))                                                                       \
    X(Terrain_OnEnable, "OrvanEngine.Terrain::Internal_OnEnable(System.IntPtr)", void(void*))                  \
    X(Terrain_OnDisable, "OrvanEngine.Terrain::Internal_OnDisable(System.IntPtr)", void(void*))                \
    X(Terrain_GetActiveTerrain, "OrvanEngine.Terrain::get_activeTerrain()", Terrain*())                         \
    X(Terrain_GetActiveTerrains, "OrvanEngine.Terrain::get_activeTerrains()", System::Array*())

namespace TerrainInternalCalls {
ORVAN_SCRIPT_API_TERRAIN_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_DECLARATION)
}  // namespace TerrainInternalCalls

// The full names of the list, in order.
std::vector<std::string> TerrainInternalCallNames();

}  // namespace OrvanEngine
