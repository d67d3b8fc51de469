#include "ScriptAPI/Canvas.h"

#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/UIInternalCalls.h"

namespace OrvanEngine {

namespace calls = UIInternalCalls;

int32_t Canvas::get_renderMode() { return calls::Canvas_GetRenderMode(this); }
bool Canvas::get_isRootCanvas() { return calls::Canvas_GetIsRootCanvas(this); }
sr::Ref<Camera> Canvas::get_worldCamera() { return sr::Ref<Camera>(calls::Canvas_GetWorldCamera(this)); }
float Canvas::get_scaleFactor() { return calls::Canvas_GetScaleFactor(this); }
void Canvas::set_scaleFactor(float value) { calls::Canvas_SetScaleFactor(this, value); }
float Canvas::get_referencePixelsPerUnit() { return calls::Canvas_GetReferencePixelsPerUnit(this); }
void Canvas::set_referencePixelsPerUnit(float value) { calls::Canvas_SetReferencePixelsPerUnit(this, value); }
bool Canvas::get_pixelPerfect() { return calls::Canvas_GetPixelPerfect(this); }
int32_t Canvas::get_renderOrder() { return calls::Canvas_GetRenderOrder(this); }
int32_t Canvas::get_sortingOrder() { return calls::Canvas_GetSortingOrder(this); }
int32_t Canvas::get_cachedSortingLayerValue() { return calls::Canvas_GetCachedSortingLayerValue(this); }
sr::Ref<Material> Canvas::GetDefaultCanvasMaterial() { return sr::Ref<Material>(calls::Canvas_GetDefaultCanvasMaterial()); }
sr::Ref<Material> Canvas::GetDefaultCanvasTextMaterial() {
    return sr::Ref<Material>(calls::Canvas_GetDefaultCanvasTextMaterial());
}

void Canvas::add_canvasesWillRender(const sr::Ref<WillRenderCanvases>& value) {
    canvasesWillRender = sr::Combine(canvasesWillRender, value);
}

void Canvas::remove_canvasesWillRender(const sr::Ref<WillRenderCanvases>& value) {
    canvasesWillRender = sr::Remove(canvasesWillRender, value);
}

void Canvas::SendWillRenderCanvases() {
    sr::Ref<WillRenderCanvases> handlers = canvasesWillRender;
    if (handlers.get()) handlers->Invoke();
}

}  // namespace OrvanEngine
