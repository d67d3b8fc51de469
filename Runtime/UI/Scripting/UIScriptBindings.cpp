// Bodies of OrvanEngine.RectTransform, RectTransformUtility, Canvas,
// CanvasGroup and CanvasRenderer. Null or destroyed objects raise the
// null-reference exception and change nothing.
#include "Runtime/UI/Scripting/UIScriptBindings.h"

#include <algorithm>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/RectTransformGeometry.h"
#include "Runtime/Scripting/ScriptValueTypes.h"

namespace {

// The script side's value layouts.

ScriptingObjectPtr WrapperOf(Object* object) { return object ? GetOrCreateScriptingWrapper(object) : nullptr; }

// --- RectTransform

UI::RectTransform& SelfRect(ScriptingObjectPtr self) { return *ScriptingObjectToNativeOrRaise<UI::RectTransform>(self); }

void RectTransform_INTERNAL_get_rect(ScriptingObjectPtr self, ScriptRect* out) {
    const Rectf& r = SelfRect(self).GetRect();
    *out = {r.x, r.y, r.width, r.height};
}

#define ORVAN_RECT_VECTOR_CALLS(Field)                                                                 \
    void RectTransform_INTERNAL_get_##Field(ScriptingObjectPtr self, ScriptVector2* out) {             \
        const Vector2f& v = SelfRect(self).Get##Field();                                               \
        *out = {v.x, v.y};                                                                             \
    }                                                                                                  \
    void RectTransform_INTERNAL_set_##Field(ScriptingObjectPtr self, const ScriptVector2* value) {     \
        SelfRect(self).Set##Field(Vector2f(value->x, value->y));                                       \
    }
ORVAN_RECT_VECTOR_CALLS(AnchorMin)
ORVAN_RECT_VECTOR_CALLS(AnchorMax)
ORVAN_RECT_VECTOR_CALLS(AnchoredPosition)
ORVAN_RECT_VECTOR_CALLS(SizeDelta)
ORVAN_RECT_VECTOR_CALLS(Pivot)
#undef ORVAN_RECT_VECTOR_CALLS

// --- RectTransformUtility

bool RectTransformUtility_RectangleContainsScreenPoint(ScriptingObjectPtr rect, const ScriptVector2* point,
                                                       ScriptingObjectPtr camera) {
    return UI::RectangleContainsScreenPoint(Vector2f(point->x, point->y),
                                            ScriptingObjectToNative<UI::RectTransform>(rect),
                                            ScriptingObjectToNative<Camera>(camera));
}

void RectTransformUtility_PixelAdjustPoint(const ScriptVector2* point, ScriptingObjectPtr element,
                                           ScriptingObjectPtr canvas, ScriptVector2* out) {
    const Vector2f p = UI::PixelAdjustPoint(Vector2f(point->x, point->y), ScriptingObjectToNative<Transform>(element),
                                            ScriptingObjectToNative<UI::Canvas>(canvas));
    *out = {p.x, p.y};
}

void RectTransformUtility_PixelAdjustRect(ScriptingObjectPtr rect, ScriptingObjectPtr canvas, ScriptRect* out) {
    const Rectf r = UI::PixelAdjustRect(ScriptingObjectToNative<UI::RectTransform>(rect),
                                        ScriptingObjectToNative<UI::Canvas>(canvas));
    *out = {r.x, r.y, r.width, r.height};
}

// --- Canvas

UI::Canvas& SelfCanvas(ScriptingObjectPtr self) { return *ScriptingObjectToNativeOrRaise<UI::Canvas>(self); }

int Canvas_get_renderMode(ScriptingObjectPtr self) { return SelfCanvas(self).GetRenderMode(); }
bool Canvas_get_isRootCanvas(ScriptingObjectPtr self) { return SelfCanvas(self).GetParentCanvas() == nullptr; }
ScriptingObjectPtr Canvas_get_worldCamera(ScriptingObjectPtr self) {
    return WrapperOf(SelfCanvas(self).GetRootCanvas()->GetCamera());
}
float Canvas_get_scaleFactor(ScriptingObjectPtr self) { return SelfCanvas(self).GetScaleFactor(); }
void Canvas_set_scaleFactor(ScriptingObjectPtr self, float value) { SelfCanvas(self).SetScaleFactor(value); }
float Canvas_get_referencePixelsPerUnit(ScriptingObjectPtr self) { return SelfCanvas(self).GetReferencePixelsPerUnit(); }
void Canvas_set_referencePixelsPerUnit(ScriptingObjectPtr self, float value) {
    SelfCanvas(self).SetReferencePixelsPerUnit(value);
}
bool Canvas_get_pixelPerfect(ScriptingObjectPtr self) { return SelfCanvas(self).GetPixelPerfect(); }
int Canvas_get_renderOrder(ScriptingObjectPtr self) {
    UI::Canvas& canvas = SelfCanvas(self);
    UI::CanvasManager* manager = UI::GetCanvasManager();
    return manager ? manager->GetRenderOrder(&canvas) : 0;
}
int Canvas_get_sortingOrder(ScriptingObjectPtr self) { return SelfCanvas(self).GetSortingOrder(); }
int Canvas_get_cachedSortingLayerValue(ScriptingObjectPtr self) { return SelfCanvas(self).GetCachedSortingLayerValue(); }
ScriptingObjectPtr Canvas_GetDefaultCanvasMaterial() {
    return WrapperOf(reinterpret_cast<Object*>(UI::Canvas::GetDefaultCanvasMaterial()));
}
ScriptingObjectPtr Canvas_GetDefaultCanvasTextMaterial() {
    return WrapperOf(reinterpret_cast<Object*>(UI::Canvas::GetDefaultCanvasTextMaterial()));
}

// --- CanvasGroup

UI::CanvasGroup& SelfGroup(ScriptingObjectPtr self) { return *ScriptingObjectToNativeOrRaise<UI::CanvasGroup>(self); }

bool CanvasGroup_get_interactable(ScriptingObjectPtr self) { return SelfGroup(self).GetInteractable(); }
bool CanvasGroup_get_blocksRaycasts(ScriptingObjectPtr self) { return SelfGroup(self).GetBlocksRaycasts(); }
bool CanvasGroup_get_ignoreParentGroups(ScriptingObjectPtr self) { return SelfGroup(self).GetIgnoreParentGroups(); }

// --- CanvasRenderer

UI::CanvasRenderer& SelfRenderer(ScriptingObjectPtr self) {
    return *ScriptingObjectToNativeOrRaise<UI::CanvasRenderer>(self);
}

void CanvasRenderer_INTERNAL_CALL_SetColor(ScriptingObjectPtr self, const ScriptColor* color) {
    SelfRenderer(self).SetColor(ColorRGBAf(color->r, color->g, color->b, color->a));
}
void CanvasRenderer_GetColor(ScriptingObjectPtr self, ScriptColor* out) {
    const ColorRGBAf& c = SelfRenderer(self).GetColor();
    *out = {c.r, c.g, c.b, c.a};
}
void CanvasRenderer_set_isMask(ScriptingObjectPtr self, bool value) { SelfRenderer(self).SetIsMask(value); }
void CanvasRenderer_SetMaterial(ScriptingObjectPtr self, ScriptingObjectPtr material, ScriptingObjectPtr texture) {
    UI::CanvasRenderer& renderer = SelfRenderer(self);
    renderer.SetMaterial(ScriptingObjectToNative<Material>(material), ScriptingObjectToNative<Texture>(texture));
}

// A list's backing array and count, read through its fields.
void CanvasRenderer_SetVerticesInternal(ScriptingObjectPtr self, ScriptingObjectPtr list) {
    UI::CanvasRenderer& renderer = SelfRenderer(self);
    if (!list) {
        renderer.SetVertices(nullptr, 0);
        return;
    }
    ScriptingFieldPtr itemsField = GetGenericListItemsField(ScriptingObjectGetClass(list));
    if (!itemsField) RaiseArgumentException("The vertex list has the wrong type");
    char* base = reinterpret_cast<char*>(list) + ScriptingFieldGetOffset(itemsField);
    ScriptingArrayPtr items = *reinterpret_cast<ScriptingArrayPtr*>(base);
    const int32_t count = *reinterpret_cast<const int32_t*>(base + sizeof(void*));
    const int n = items ? std::min(count, ScriptingArrayLength(items)) : 0;
    renderer.SetVertices(n > 0 ? static_cast<const UIVertex*>(ScriptingArrayElementPtr(items, 0, sizeof(UIVertex)))
                               : nullptr,
                         n);
}

// A count below 0 is refused: the vertices stay as they are.
void CanvasRenderer_SetVerticesInternalArray(ScriptingObjectPtr self, ScriptingObjectPtr array, int count) {
    UI::CanvasRenderer& renderer = SelfRenderer(self);
    if (count < 0) RaiseArgumentException("The vertex count cannot be negative");
    auto* vertices = reinterpret_cast<ScriptingArrayPtr>(array);
    const int n = vertices ? std::min(count, ScriptingArrayLength(vertices)) : 0;
    renderer.SetVertices(
        n > 0 ? static_cast<const UIVertex*>(ScriptingArrayElementPtr(vertices, 0, sizeof(UIVertex))) : nullptr, n);
}
void CanvasRenderer_Clear(ScriptingObjectPtr self) { SelfRenderer(self).Clear(); }
int CanvasRenderer_get_absoluteDepth(ScriptingObjectPtr self) { return SelfRenderer(self).GetAbsoluteDepth(); }

}  // namespace

void RegisterUIInternalCalls() {
    AddInternalCall("OrvanEngine.RectTransform::INTERNAL_get_rect", &RectTransform_INTERNAL_get_rect);
    AddInternalCall("OrvanEngine.RectTransform::INTERNAL_get_anchorMin", &RectTransform_INTERNAL_get_AnchorMin);
    AddInternalCall("OrvanEngine.RectTransform::INTERNAL_set_anchorMin", &RectTransform_INTERNAL_set_AnchorMin);
    AddInternalCall("OrvanEngine.RectTransform::INTERNAL_get_anchorMax", &RectTransform_INTERNAL_get_AnchorMax);
    AddInternalCall("OrvanEngine.RectTransform::INTERNAL_set_anchorMax", &RectTransform_INTERNAL_set_AnchorMax);
    AddInternalCall("OrvanEngine.RectTransform::INTERNAL_get_anchoredPosition",
                    &RectTransform_INTERNAL_get_AnchoredPosition);
    AddInternalCall("OrvanEngine.RectTransform::INTERNAL_set_anchoredPosition",
                    &RectTransform_INTERNAL_set_AnchoredPosition);
    AddInternalCall("OrvanEngine.RectTransform::INTERNAL_get_sizeDelta", &RectTransform_INTERNAL_get_SizeDelta);
    AddInternalCall("OrvanEngine.RectTransform::INTERNAL_set_sizeDelta", &RectTransform_INTERNAL_set_SizeDelta);
    AddInternalCall("OrvanEngine.RectTransform::INTERNAL_get_pivot", &RectTransform_INTERNAL_get_Pivot);
    AddInternalCall("OrvanEngine.RectTransform::INTERNAL_set_pivot", &RectTransform_INTERNAL_set_Pivot);
    AddInternalCall("OrvanEngine.RectTransformUtility::INTERNAL_CALL_RectangleContainsScreenPoint",
                    &RectTransformUtility_RectangleContainsScreenPoint);
    AddInternalCall("OrvanEngine.RectTransformUtility::INTERNAL_CALL_PixelAdjustPoint",
                    &RectTransformUtility_PixelAdjustPoint);
    AddInternalCall("OrvanEngine.RectTransformUtility::PixelAdjustRect", &RectTransformUtility_PixelAdjustRect);
    AddInternalCall("OrvanEngine.Canvas::get_renderMode", &Canvas_get_renderMode);
    AddInternalCall("OrvanEngine.Canvas::get_isRootCanvas", &Canvas_get_isRootCanvas);
    AddInternalCall("OrvanEngine.Canvas::get_worldCamera", &Canvas_get_worldCamera);
    AddInternalCall("OrvanEngine.Canvas::get_scaleFactor", &Canvas_get_scaleFactor);
    AddInternalCall("OrvanEngine.Canvas::set_scaleFactor", &Canvas_set_scaleFactor);
    AddInternalCall("OrvanEngine.Canvas::get_referencePixelsPerUnit", &Canvas_get_referencePixelsPerUnit);
    AddInternalCall("OrvanEngine.Canvas::set_referencePixelsPerUnit", &Canvas_set_referencePixelsPerUnit);
    AddInternalCall("OrvanEngine.Canvas::get_pixelPerfect", &Canvas_get_pixelPerfect);
    AddInternalCall("OrvanEngine.Canvas::get_renderOrder", &Canvas_get_renderOrder);
    AddInternalCall("OrvanEngine.Canvas::get_sortingOrder", &Canvas_get_sortingOrder);
    AddInternalCall("OrvanEngine.Canvas::get_cachedSortingLayerValue", &Canvas_get_cachedSortingLayerValue);
    AddInternalCall("OrvanEngine.Canvas::GetDefaultCanvasMaterial", &Canvas_GetDefaultCanvasMaterial);
    AddInternalCall("OrvanEngine.Canvas::GetDefaultCanvasTextMaterial", &Canvas_GetDefaultCanvasTextMaterial);
    AddInternalCall("OrvanEngine.CanvasGroup::get_interactable", &CanvasGroup_get_interactable);
    AddInternalCall("OrvanEngine.CanvasGroup::get_blocksRaycasts", &CanvasGroup_get_blocksRaycasts);
    AddInternalCall("OrvanEngine.CanvasGroup::get_ignoreParentGroups", &CanvasGroup_get_ignoreParentGroups);
    AddInternalCall("OrvanEngine.CanvasRenderer::INTERNAL_CALL_SetColor", &CanvasRenderer_INTERNAL_CALL_SetColor);
    AddInternalCall("OrvanEngine.CanvasRenderer::GetColor", &CanvasRenderer_GetColor);
    AddInternalCall("OrvanEngine.CanvasRenderer::set_isMask", &CanvasRenderer_set_isMask);
    AddInternalCall("OrvanEngine.CanvasRenderer::SetMaterial", &CanvasRenderer_SetMaterial);
    AddInternalCall("OrvanEngine.CanvasRenderer::SetVerticesInternal", &CanvasRenderer_SetVerticesInternal);
    AddInternalCall("OrvanEngine.CanvasRenderer::SetVerticesInternalArray", &CanvasRenderer_SetVerticesInternalArray);
    AddInternalCall("OrvanEngine.CanvasRenderer::Clear", &CanvasRenderer_Clear);
    AddInternalCall("OrvanEngine.CanvasRenderer::get_absoluteDepth", &CanvasRenderer_get_absoluteDepth);
}
