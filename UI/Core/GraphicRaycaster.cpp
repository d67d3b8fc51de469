#include "UI/Core/GraphicRaycaster.h"

#include <cmath>
#include <limits>

#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/Physics.h"
#include "ScriptAPI/Physics2D.h"
#include "ScriptAPI/RectTransformUtility.h"
#include "ScriptAPI/Transform.h"
#include "UI/Core/Graphic.h"
#include "UI/EventSystem/StableSort.h"

namespace OrvanEngine::UI {

namespace {
constexpr int32_t kOverlay = 0;
}  // namespace

void GraphicRaycaster::Construct() {
    RaycasterBase::Construct();
    m_RaycastResults = GraphicList::New();
}

sr::Ref<Canvas> GraphicRaycaster::canvas() {
    if (m_Canvas == nullptr) m_Canvas = GetComponent<Canvas>();
    return m_Canvas;
}

bool GraphicRaycaster::IsOverlay() {
    sr::Ref<Canvas> c = canvas();
    return c != nullptr && c->get_renderMode() == kOverlay;
}

sr::Ref<Camera> GraphicRaycaster::raycastCamera() {
    sr::Ref<Canvas> c = canvas();
    if (c == nullptr || c->get_renderMode() == kOverlay) return nullptr;
    if (c->get_renderMode() == 1 && c->get_worldCamera() == nullptr) return nullptr;
    if (sr::Ref<Camera> camera = c->get_worldCamera()) return camera;
    return Camera::get_main();
}

int32_t GraphicRaycaster::sortOrderPriority() {
    return IsOverlay() ? canvas()->get_sortingOrder() : kLowestPriority;
}

int32_t GraphicRaycaster::renderOrderPriority() {
    return IsOverlay() ? canvas()->get_renderOrder() : kLowestPriority;
}

void GraphicRaycaster::Raycast(const sr::Ref<Canvas>& canvas, const sr::Ref<Camera>& eventCamera, Vector2 point,
                               const sr::Ref<GraphicList>& results) {
    if (!s_SortedGraphics) s_SortedGraphics = GraphicList::New();
    s_SortedGraphics->Clear();
    const auto& graphics = CanvasGraphicRegistry::GetGraphicsForCanvas(canvas);
    for (int32_t i = 0; i < graphics.Count(); ++i) {
        sr::Ref<Graphic> graphic = graphics[i];
        // The cheap tests first: drawn at all, and the point inside.
        if (graphic->get_depth() == -1) continue;
        if (!RectTransformUtility::RectangleContainsScreenPoint(graphic->get_rectTransform(), point, eventCamera))
            continue;
        if (graphic->Raycast(point, eventCamera)) s_SortedGraphics->Add(graphic);
    }
    // Stable, so graphics of equal depth keep the registry's order.
    StableSort(s_SortedGraphics->Data(), s_SortedGraphics->Data() + s_SortedGraphics->Count(),
               [](const sr::Ref<Graphic>& a, const sr::Ref<Graphic>& b) { return a->get_depth() > b->get_depth(); });
    for (int32_t i = 0; i < s_SortedGraphics->Count(); ++i) results->Add((*s_SortedGraphics)[i]);
}

void GraphicRaycaster::Raycast(const sr::Ref<UIPointerEventData>& eventData,
                               const sr::Ref<RaycastHitList>& results) {
    sr::Ref<Canvas> c = canvas();
    if (c == nullptr) return;
    sr::Ref<Camera> eventCamera = raycastCamera();
    const Vector2 position = eventData->position;

    Vector2 viewport;
    if (eventCamera == nullptr) {
        viewport = Vector2(position.x / float(Screen::get_width()), position.y / float(Screen::get_height()));
    } else {
        const Vector3 v = eventCamera->ScreenToViewportPoint(Vector3(position.x, position.y, 0.0f));
        viewport = Vector2(v.x, v.y);
    }
    if (viewport.x < 0.0f || viewport.x > 1.0f || viewport.y < 0.0f || viewport.y > 1.0f) return;

    float hitDistance = std::numeric_limits<float>::max();
    Ray ray;
    if (eventCamera != nullptr) ray = eventCamera->ScreenPointToRay(Vector3(position.x, position.y, 0.0f));

    if (c->get_renderMode() != kOverlay && m_BlockingObjects != BlockingObjects::None && eventCamera != nullptr) {
        const float length = eventCamera->get_farClipPlane() - eventCamera->get_nearClipPlane();
        if (m_BlockingObjects == BlockingObjects::ThreeD || m_BlockingObjects == BlockingObjects::All) {
            RaycastHit hit;
            if (Physics::Raycast(ray, hit, length, m_BlockingMask)) hitDistance = hit.get_distance();
        }
        if (m_BlockingObjects == BlockingObjects::TwoD || m_BlockingObjects == BlockingObjects::All) {
            const Vector3 origin = ray.get_origin(), direction = ray.get_direction();
            RaycastHit2D hit = Physics2D::Raycast(Vector2(origin.x, origin.y), Vector2(direction.x, direction.y),
                                                  length, m_BlockingMask);
            if (hit.get_collider() != nullptr) hitDistance = length * hit.get_fraction();
        }
    }

    m_RaycastResults->Clear();
    Raycast(c, eventCamera, position, m_RaycastResults);

    const bool overlay = c->get_renderMode() == kOverlay;
    const Vector3 forward(0.0f, 0.0f, 1.0f);
    for (int32_t i = 0; i < m_RaycastResults->Count(); ++i) {
        sr::Ref<Graphic> graphic = (*m_RaycastResults)[i];
        sr::Ref<GameObject> go = graphic->get_gameObject();
        sr::Ref<Transform> transform = go->get_transform();
        if (m_IgnoreReversedGraphics) {
            const Vector3 facing = transform->get_rotation() * forward;
            const Vector3 viewer = eventCamera == nullptr ? forward : eventCamera->get_transform()->get_rotation() * forward;
            if (!(Vector3::Dot(viewer, facing) > 0.0f)) continue;
        }
        float distance = 0.0f;
        if (eventCamera != nullptr && !overlay) {
            const Vector3 normal = transform->get_forward();
            distance = Vector3::Dot(normal, transform->get_position() - ray.get_origin()) /
                       Vector3::Dot(normal, ray.get_direction());
            // Not a number passes both tests, as the comparisons say.
            if (distance < 0.0f) continue;
        }
        if (distance >= hitDistance) continue;
        UIRaycastHit hit;
        hit.m_HitObject = go;
        hit.raycaster = sr::Ref<RaycasterBase>(this);
        hit.distance = distance;
        hit.index = float(results->Count());
        hit.depth = graphic->get_depth();
        hit.sortingLayer = c->get_cachedSortingLayerValue();
        hit.sortingOrder = c->get_sortingOrder();
        hit.screenPosition = position;
        results->Add(hit);
    }
}

}  // namespace OrvanEngine::UI
