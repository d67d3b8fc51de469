#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ScriptAPI/InternalCallCell.h"

namespace System {
class Array;
}  // namespace System

namespace OrvanEngine {

class Material;
class Object;
class Renderer;
class Transform;
struct Bounds;
struct Vector4;

// The renderer base. Same conventions as the list of InternalCalls.h; value
// types travel by pointer, the wrapper first.
//
// X(cell, "full name", signature)
#define ORVAN_SCRIPT_API_RENDERER_INTERNAL_CALLS(X)                                                                \
    X(Renderer_SetStaticBatchRootTransform,                                                                       \
      "OrvanEngine.Renderer::set_staticBatchRootTransform(OrvanEngine.Transform)", void(Renderer*, Transform*))   \
    X(Renderer_GetStaticBatchIndex, "OrvanEngine.Renderer::get_staticBatchIndex()", int32_t(Renderer*))          \
    X(Renderer_SetSubsetIndex, "OrvanEngine.Renderer::SetSubsetIndex(System.Int32,System.Int32)",                \
      void(Renderer*, int32_t, int32_t))                                                                          \
    X(Renderer_GetEnabled, "OrvanEngine.Renderer::get_enabled()", bool(Renderer*))                               \
    X(Renderer_SetEnabled, "OrvanEngine.Renderer::set_enabled(System.Boolean)", void(Renderer*, bool))           \
    X(Renderer_GetMaterial, "OrvanEngine.Renderer::get_material()", Object*(Renderer*))                          \
    X(Renderer_SetMaterial, "OrvanEngine.Renderer::set_material(OrvanEngine.Material)",                          \
      void(Renderer*, Material*))                                                                                 \
    X(Renderer_GetSharedMaterial, "OrvanEngine.Renderer::get_sharedMaterial()", Object*(Renderer*))              \
    X(Renderer_SetSharedMaterial, "OrvanEngine.Renderer::set_sharedMaterial(OrvanEngine.Material)",              \
      void(Renderer*, Material*))                                                                                 \
    X(Renderer_GetSharedMaterials, "OrvanEngine.Renderer::get_sharedMaterials()", System::Array*(Renderer*))     \
    X(Renderer_SetSharedMaterials, "OrvanEngine.Renderer::set_sharedMaterials(OrvanEngine.Material[])",          \
      void(Renderer*, System::Array*))                                                                            \
    X(Renderer_GetMaterials, "OrvanEngine.Renderer::get_materials()", System::Array*(Renderer*))                 \
    X(Renderer_GetBounds, "OrvanEngine.Renderer::INTERNAL_get_bounds(OrvanEngine.Bounds&)",                      \
      void(Renderer*, Bounds*))                                                                                   \
    X(Renderer_GetLightmapIndex, "OrvanEngine.Renderer::get_lightmapIndex()", int32_t(Renderer*))                \
    X(Renderer_GetLightmapTilingOffset,                                                                           \
      "OrvanEngine.Renderer::INTERNAL_get_lightmapTilingOffset(OrvanEngine.Vector4&)", void(Renderer*, Vector4*)) \
    X(Renderer_GetIsVisible, "OrvanEngine.Renderer::get_isVisible()", bool(Renderer*))                           \
    X(Renderer_GetSortingLayerID, "OrvanEngine.Renderer::get_sortingLayerID()", int32_t(Renderer*))              \
    X(Renderer_GetSortingOrder, "OrvanEngine.Renderer::get_sortingOrder()", int32_t(Renderer*))                  \
    X(Renderer_SetSortingOrder, "OrvanEngine.Renderer::set_sortingOrder(System.Int32)", void(Renderer*, int32_t))

namespace RendererInternalCalls {
ORVAN_SCRIPT_API_RENDERER_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_DECLARATION)
}  // namespace RendererInternalCalls

// The full names of the list above.
std::vector<std::string> RendererInternalCallNames();

}  // namespace OrvanEngine
