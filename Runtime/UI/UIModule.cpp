#include "Runtime/UI/UIModule.h"

#include "Runtime/Camera/CameraModule.h"
#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Objects/SingleTransformRule.h"
#include "Runtime/Shaders/ShadersModule.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/UIClassRows.h"

namespace {

void CaptureRectPlacement(Transform& transform, Vector3f& worldPosition, float rect[4]) {
    Rectf r;
    static_cast<UI::RectTransform&>(transform).GetLocalRectAndPosition(worldPosition, r);
    rect[0] = r.x;
    rect[1] = r.y;
    rect[2] = r.width;
    rect[3] = r.height;
}

void RestoreRectPlacement(Transform& transform, const Vector3f& worldPosition, const float rect[4]) {
    static_cast<UI::RectTransform&>(transform).SetLocalRectAndPosition(worldPosition,
                                                                      Rectf(rect[0], rect[1], rect[2], rect[3]));
}

void SetAnchoredPositionFromMerge(Transform& transform, const Vector2f& position) {
    static_cast<UI::RectTransform&>(transform).SetAnchoredPosition(position);
}

}  // namespace

void RegisterUIModule(ModuleRegistry& registry) {
    registry.Register(&RegisterUIClassRows);
    registry.Register(&RegisterCoreModule);
    registry.Register(&RegisterCameraModule);
    registry.Register(&RegisterShadersModule);
    registry.AddClass<UI::CanvasRenderer>(&UI::CanvasRenderer::InitializeClass, nullptr,
                                          &UI::CanvasRenderer::CleanupClass);
    registry.AddClass<UI::CanvasGroup>(&UI::CanvasGroup::InitializeClass, nullptr, &UI::CanvasGroup::CleanupClass);
    registry.AddClass<UI::RectTransform>(&UI::RectTransform::InitializeClass, nullptr,
                                         &UI::RectTransform::CleanupClass);
    registry.AddClass<UI::Canvas>(&UI::Canvas::InitializeClass, nullptr, &UI::Canvas::CleanupClass);
    SetRectTransformPlacementHooks({&CaptureRectPlacement, &RestoreRectPlacement});
    SetRectTransformAnchoredPositionSetter(&SetAnchoredPositionFromMerge);
}
