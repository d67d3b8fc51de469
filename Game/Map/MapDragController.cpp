#include "Game/Map/MapDragController.h"

#include <algorithm>
#include <cmath>

#include "Game/Framework/Names.h"
#include "Game/Map/MapProgressTracker.h"
#include "Game/Menus/MenuScreenManager.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Mathf.h"

namespace Game {

using OrvanEngine::Vector3;

namespace {
constexpr int32_t kTouchEnded = 3;
constexpr int32_t kTouchCancelled = 4;
}  // namespace

Vector3 MapDragController::PointerScreenPosition() {
    for (int32_t i = 0; i < OrvanEngine::Input::get_touchCount(); ++i) {
        const OrvanEngine::Touch touch = OrvanEngine::Input::GetTouch(i);
        if (const int32_t phase = touch.get_phase(); phase != kTouchEnded && phase != kTouchCancelled) {
            const OrvanEngine::Vector2 at = touch.get_position();
            return Vector3(at.x, at.y, 0.f);
        }
    }
    return OrvanEngine::Input::get_mousePosition();
}

void MapDragController::FindUiCamera() {
    const auto cameras = get_transform()->get_root()->GetComponentsInChildren<OrvanEngine::Camera>(true);
    const auto tag = sr::Str(Names::UiCameraTag);
    for (int32_t i = 0; cameras != nullptr && i < cameras->Length(); ++i)
        if ((*cameras)[i]->get_gameObject()->CompareTag(tag)) uiCamera = (*cameras)[i];
}

Vector3 MapDragController::ScreenToLocal(const sr::Ref<OrvanEngine::Camera>& camera, Vector3 screen) {
    if (camera == nullptr) return Vector3(0.f, 0.f, 0.f);
    return ownTransform->InverseTransformPoint(camera->ScreenToWorldPoint(screen));
}

void MapDragController::BeginDrag() {
    if (MenuScreenManager::get_IsScreenOpen() || MapProgressTracker::get_IsAdvancing()) return;
    dragging = true;
    if (mapCamera != nullptr) mapCamera->BeginManual();
    Vector3 half(0.f, 0.f, 0.f);
    if (uiCamera != nullptr && topLeft != nullptr && bottomRight != nullptr) {
        const Vector3 a = uiCamera->WorldToScreenPoint(topLeft->get_position());
        const Vector3 b = uiCamera->WorldToScreenPoint(bottomRight->get_position());
        half = Vector3(std::abs(a.x - b.x) * 0.5f, std::abs(a.y - b.y) * 0.5f, 0.f);
    }
    const Vector3 p = pointerPosition();
    minScreen = Vector3(p.x - half.x, p.y - half.y, 0.f);
    maxScreen = Vector3(p.x + half.x, p.y + half.y, 0.f);
    lastPoint = DragPoint();
}

void MapDragController::Drag(OrvanEngine::Vector2) {
    if (!dragging) return;
    const Vector3 current = DragPoint();
    const Vector3 previous = lastPoint;
    lastPoint = current;
    if (mapCamera == nullptr || topLeft == nullptr || bottomRight == nullptr) return;
    const Vector3 a = topLeft->get_position();
    const Vector3 b = bottomRight->get_position();
    mapCamera->SetPendingOffset(
        Vector3((previous.x - current.x) * (b.x - a.x), (previous.y - current.y) * (a.y - b.y), 0.f));
}

void MapDragController::EndDrag() {
    dragging = false;
    if (mapCamera != nullptr) mapCamera->EndManual();
}

Vector3 MapDragController::DragPoint() {
    const Vector3 s = pointerPosition();
    const float x = std::clamp(allowX ? s.x : 0.f, minScreen.x, maxScreen.x);
    const float y = std::clamp(allowY ? s.y : 0.f, minScreen.y, maxScreen.y);
    return ScreenToLocal(uiCamera, Vector3(x, y, 0.f));
}

void MapPinchZoom::Update() {
    // The fingers still down, in the order the input lists them.
    int32_t ids[2] = {-1, -1};
    OrvanEngine::Vector2 at[2];
    int32_t down = 0;
    for (int32_t i = 0; i < OrvanEngine::Input::get_touchCount(); ++i) {
        const OrvanEngine::Touch touch = OrvanEngine::Input::GetTouch(i);
        if (const int32_t phase = touch.get_phase(); phase == kTouchEnded || phase == kTouchCancelled) continue;
        if (down < 2) {
            ids[down] = touch.get_fingerId();
            at[down] = touch.get_position();
        }
        ++down;
    }
    if (down < 2) {
        pinching = pairSeen = false;
        return;
    }
    const float distance = std::hypot(at[0].x - at[1].x, at[0].y - at[1].y);
    if (pinching) {
        if (ids[0] != firstFinger || ids[1] != secondFinger || mapCamera == nullptr) {
            pinching = false;
            return;
        }
        const float height = ScreenHeight();
        if (height > 0.f) mapCamera->Pinch((distance - lastDistance) / (height * fullRange));
        lastDistance = distance;
        return;
    }
    if (pairSeen) return;
    pairSeen = true;
    if (mapCamera == nullptr || uiCamera == nullptr || topLeft == nullptr || bottomRight == nullptr) return;
    if (!mapCamera->following || MapCamera::get_IsTransitioning() || MenuScreenManager::get_IsScreenOpen() ||
        MapProgressTracker::get_IsAdvancing())
        return;
    const Vector3 a = uiCamera->WorldToScreenPoint(topLeft->get_position());
    const Vector3 b = uiCamera->WorldToScreenPoint(bottomRight->get_position());
    const float midX = (at[0].x + at[1].x) * 0.5f, midY = (at[0].y + at[1].y) * 0.5f;
    if (midX < std::min(a.x, b.x) || midX > std::max(a.x, b.x) || midY < std::min(a.y, b.y) || midY > std::max(a.y, b.y))
        return;
    pinching = true;
    firstFinger = ids[0];
    secondFinger = ids[1];
    lastDistance = distance;
}

float MapPinchZoom::ScreenHeight() {
    if (uiCamera == nullptr || topLeft == nullptr || bottomRight == nullptr) return 0.f;
    return std::abs(uiCamera->WorldToScreenPoint(topLeft->get_position()).y -
                    uiCamera->WorldToScreenPoint(bottomRight->get_position()).y);
}

MapDragController* MapDragRelay::Target() {
    if (controller == nullptr) {
        const sr::Ref<OrvanEngine::Transform> parent = get_transform()->get_parent();
        if (parent != nullptr) controller = parent->get_gameObject()->GetComponentInParent<MapDragController>();
    }
    return controller.get();
}

}  // namespace Game
