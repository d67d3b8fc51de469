#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ScriptAPI/InternalCallCell.h"

namespace System {
class Object;
}

namespace OrvanEngine {

struct Color;
struct Rect;
struct UIVertex;
struct Vector2;
class Camera;
class Canvas;
class CanvasGroup;
class CanvasRenderer;
class Material;
class RectTransform;
class Texture;
class Transform;

// The calls of rect transforms, the rect transform utility, canvases,
// canvas groups and canvas renderers. Same conventions as InternalCalls.h.
//
// X(cell, "full name", signature)
#define ORVAN_SCRIPT_API_UI_INTERNAL_CALLS(X)                                                                         \
    X(RectTransform_GetRect, "OrvanEngine.RectTransform::INTERNAL_get_rect(OrvanEngine.Rect&)",                       \
      void(RectTransform*, Rect*))                                                                                  \
    X(RectTransform_GetAnchorMin, "OrvanEngine.RectTransform::INTERNAL_get_anchorMin(OrvanEngine.Vector2&)",          \
      void(RectTransform*, Vector2*))                                                                               \
    X(RectTransform_SetAnchorMin, "OrvanEngine.RectTransform::INTERNAL_set_anchorMin(OrvanEngine.Vector2&)",          \
      void(RectTransform*, const Vector2*))                                                                         \
    X(RectTransform_GetAnchorMax, "OrvanEngine.RectTransform::INTERNAL_get_anchorMax(OrvanEngine.Vector2&)",          \
      void(RectTransform*, Vector2*))                                                                               \
    X(RectTransform_SetAnchorMax, "OrvanEngine.RectTransform::INTERNAL_set_anchorMax(OrvanEngine.Vector2&)",          \
      void(RectTransform*, const Vector2*))                                                                         \
    X(RectTransform_GetAnchoredPosition,                                                                             \
      "OrvanEngine.RectTransform::INTERNAL_get_anchoredPosition(OrvanEngine.Vector2&)", void(RectTransform*, Vector2*)) \
    X(RectTransform_SetAnchoredPosition,                                                                             \
      "OrvanEngine.RectTransform::INTERNAL_set_anchoredPosition(OrvanEngine.Vector2&)",                              \
      void(RectTransform*, const Vector2*))                                                                         \
    X(RectTransform_GetSizeDelta, "OrvanEngine.RectTransform::INTERNAL_get_sizeDelta(OrvanEngine.Vector2&)",          \
      void(RectTransform*, Vector2*))                                                                               \
    X(RectTransform_SetSizeDelta, "OrvanEngine.RectTransform::INTERNAL_set_sizeDelta(OrvanEngine.Vector2&)",          \
      void(RectTransform*, const Vector2*))                                                                         \
    X(RectTransform_GetPivot, "OrvanEngine.RectTransform::INTERNAL_get_pivot(OrvanEngine.Vector2&)",                  \
      void(RectTransform*, Vector2*))                                                                               \
    X(RectTransform_SetPivot, "OrvanEngine.RectTransform::INTERNAL_set_pivot(OrvanEngine.Vector2&)",                  \
      void(RectTransform*, const Vector2*))                                                                         \
    X(RectTransformUtility_RectangleContainsScreenPoint,                                                             \
      "OrvanEngine.RectTransformUtility::INTERNAL_CALL_RectangleContainsScreenPoint(OrvanEngine.RectTransform,"      \
      "OrvanEngine.Vector2&,OrvanEngine.Camera)",                                                                    \
      bool(RectTransform*, const Vector2*, Camera*))                                                                \
    X(RectTransformUtility_PixelAdjustPoint,                                                                         \
      "OrvanEngine.RectTransformUtility::INTERNAL_CALL_PixelAdjustPoint(OrvanEngine.Vector2&,OrvanEngine.Transform," \
      "OrvanEngine.Canvas,OrvanEngine.Vector2&)",                                                                    \
      void(const Vector2*, Transform*, Canvas*, Vector2*))                                                          \
    X(RectTransformUtility_PixelAdjustRect,                                                                          \
      "OrvanEngine.RectTransformUtility::PixelAdjustRect(OrvanEngine.RectTransform,OrvanEngine.Canvas)",            \
      void(RectTransform*, Canvas*, Rect*))                                                                         \
    X(Canvas_GetRenderMode, "OrvanEngine.Canvas::get_renderMode()", int32_t(Canvas*))                               \
    X(Canvas_GetIsRootCanvas, "OrvanEngine.Canvas::get_isRootCanvas()", bool(Canvas*))                              \
    X(Canvas_GetWorldCamera, "OrvanEngine.Canvas::get_worldCamera()", Camera*(Canvas*))                             \
    X(Canvas_GetScaleFactor, "OrvanEngine.Canvas::get_scaleFactor()", float(Canvas*))                               \
    X(Canvas_SetScaleFactor, "OrvanEngine.Canvas::set_scaleFactor(System.Single)", void(Canvas*, float))            \
    X(Canvas_GetReferencePixelsPerUnit, "OrvanEngine.Canvas::get_referencePixelsPerUnit()", float(Canvas*))         \
    X(Canvas_SetReferencePixelsPerUnit, "OrvanEngine.Canvas::set_referencePixelsPerUnit(System.Single)",            \
      void(Canvas*, float))                                                                                         \
    X(Canvas_GetPixelPerfect, "OrvanEngine.Canvas::get_pixelPerfect()", bool(Canvas*))                              \
    X(Canvas_GetRenderOrder, "OrvanEngine.Canvas::get_renderOrder()", int32_t(Canvas*))                             \
    X(Canvas_GetSortingOrder, "OrvanEngine.Canvas::get_sortingOrder()", int32_t(Canvas*))                           \
    X(Canvas_GetCachedSortingLayerValue, "OrvanEngine.Canvas::get_cachedSortingLayerValue()", int32_t(Canvas*))     \
    X(Canvas_GetDefaultCanvasMaterial, "OrvanEngine.Canvas::GetDefaultCanvasMaterial()", Material*())               \
    X(Canvas_GetDefaultCanvasTextMaterial, "OrvanEngine.Canvas::GetDefaultCanvasTextMaterial()", Material*())       \
    X(CanvasGroup_GetInteractable, "OrvanEngine.CanvasGroup::get_interactable()", bool(CanvasGroup*))               \
    X(CanvasGroup_GetBlocksRaycasts, "OrvanEngine.CanvasGroup::get_blocksRaycasts()", bool(CanvasGroup*))           \
    X(CanvasGroup_GetIgnoreParentGroups, "OrvanEngine.CanvasGroup::get_ignoreParentGroups()", bool(CanvasGroup*))   \
    X(CanvasRenderer_SetColor,                                                                                       \
      "OrvanEngine.CanvasRenderer::INTERNAL_CALL_SetColor(OrvanEngine.CanvasRenderer,OrvanEngine.Color&)",          \
      void(CanvasRenderer*, const Color*))                                                                          \
    X(CanvasRenderer_GetColor, "OrvanEngine.CanvasRenderer::GetColor()", void(CanvasRenderer*, Color*))             \
    X(CanvasRenderer_SetIsMask, "OrvanEngine.CanvasRenderer::set_isMask(System.Boolean)",                           \
      void(CanvasRenderer*, bool))                                                                                  \
    X(CanvasRenderer_SetMaterial,                                                                                    \
      "OrvanEngine.CanvasRenderer::SetMaterial(OrvanEngine.Material,OrvanEngine.Texture)",                          \
      void(CanvasRenderer*, Material*, Texture*))                                                                   \
    X(CanvasRenderer_SetVerticesInternal, "OrvanEngine.CanvasRenderer::SetVerticesInternal(System.Object)",          \
      void(CanvasRenderer*, System::Object*))                                                                       \
    X(CanvasRenderer_SetVerticesInternalArray,                                                                       \
      "OrvanEngine.CanvasRenderer::SetVerticesInternalArray(OrvanEngine.UIVertex[],System.Int32)",                  \
      void(CanvasRenderer*, System::Object*, int32_t))                                                              \
    X(CanvasRenderer_Clear, "OrvanEngine.CanvasRenderer::Clear()", void(CanvasRenderer*))                           \
    X(CanvasRenderer_GetAbsoluteDepth, "OrvanEngine.CanvasRenderer::get_absoluteDepth()", int32_t(CanvasRenderer*))

namespace UIInternalCalls {
ORVAN_SCRIPT_API_UI_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_DECLARATION)
}  // namespace UIInternalCalls

// The full names of the list above.
std::vector<std::string> UIInternalCallNames();

}  // namespace OrvanEngine
