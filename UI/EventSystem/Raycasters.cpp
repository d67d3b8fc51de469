#include "UI/EventSystem/Raycasters.h"

#include <algorithm>
#include <vector>

#include "ScriptAPI/Collider.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Physics.h"
#include "ScriptAPI/Physics2D.h"
#include "ScriptAPI/Sprite.h"
#include "ScriptAPI/Transform.h"

namespace OrvanEngine::UI {

// --- RaycasterBase

void RaycasterBase::OnEnable() {
    UIComponentBase::OnEnable();
    RaycasterRegistry::Add(sr::Ref<RaycasterBase>(this));
}

void RaycasterBase::OnDisable() {
    RaycasterRegistry::Remove(sr::Ref<RaycasterBase>(this));
    UIComponentBase::OnDisable();
}

// --- RaycasterRegistry

const sr::Ref<RaycasterRegistry::List>& RaycasterRegistry::raycasters() {
    if (!s_Raycasters) s_Raycasters = List::New();
    return s_Raycasters;
}

void RaycasterRegistry::Add(const sr::Ref<RaycasterBase>& raycaster) {
    const sr::Ref<List>& list = raycasters();
    for (int32_t i = 0; i < list->Count(); ++i)
        if ((*list)[i].get() == raycaster.get()) return;
    list->Add(raycaster);
}

void RaycasterRegistry::Remove(const sr::Ref<RaycasterBase>& raycaster) {
    const sr::Ref<List>& list = raycasters();
    for (int32_t i = 0; i < list->Count(); ++i)
        if ((*list)[i].get() == raycaster.get()) {
            list->RemoveAt(i);
            return;
        }
}

// --- PhysicsRaycaster

sr::Ref<Camera> PhysicsRaycaster::raycastCamera() {
    if (m_CachedCamera == nullptr) m_CachedCamera = GetComponent<Camera>();
    if (m_CachedCamera != nullptr) return m_CachedCamera;
    return Camera::get_main();
}

int32_t PhysicsRaycaster::cameraDepth() {
    sr::Ref<Camera> camera = raycastCamera();
    return camera != nullptr ? int32_t(camera->get_depth()) : kNoCameraDepth;
}

int32_t PhysicsRaycaster::finalMask() {
    sr::Ref<Camera> camera = raycastCamera();
    return camera != nullptr ? camera->get_cullingMask() & m_RaycastMask : -1;
}

bool PhysicsRaycaster::CameraRay(const sr::Ref<UIPointerEventData>& eventData, Ray& ray, float& length) {
    sr::Ref<Camera> camera = raycastCamera();
    if (camera == nullptr) return false;
    ray = camera->ScreenPointToRay(Vector3(eventData->position.x, eventData->position.y, 0.0f));
    length = camera->get_farClipPlane() - camera->get_nearClipPlane();
    return true;
}

void PhysicsRaycaster::Raycast(const sr::Ref<UIPointerEventData>& eventData, const sr::Ref<RaycastHitList>& results) {
    Ray ray;
    float length = 0.0f;
    if (!CameraRay(eventData, ray, length)) return;
    sr::Ref<sr::Array<RaycastHit>> hits = Physics::RaycastAll(ray, length, finalMask());
    if (!hits) return;
    std::vector<RaycastHit> ordered(hits->Data(), hits->Data() + hits->Length());
    // Stable, so equally distant hits come out the same in every run.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.get_distance() < b.get_distance(); });
    for (const RaycastHit& hit : ordered) {
        UIRaycastHit result;
        result.m_HitObject = hit.get_collider() != nullptr ? hit.get_collider()->get_gameObject() : nullptr;
        result.raycaster = sr::Ref<RaycasterBase>(this);
        result.distance = hit.get_distance();
        result.worldPosition = hit.get_point();
        result.worldNormal = hit.get_normal();
        result.screenPosition = eventData->position;
        result.index = float(results->Count());
        results->Add(result);
    }
}

// --- Physics2DRaycaster

void Physics2DRaycaster::Raycast(const sr::Ref<UIPointerEventData>& eventData,
                                 const sr::Ref<RaycastHitList>& results) {
    Ray ray;
    float length = 0.0f;
    if (!CameraRay(eventData, ray, length)) return;
    const Vector3 origin = ray.get_origin(), direction = ray.get_direction();
    sr::Ref<sr::Array<RaycastHit2D>> hits = Physics2D::RaycastAll(Vector2(origin.x, origin.y),
                                                                  Vector2(direction.x, direction.y), length,
                                                                  finalMask());
    if (!hits) return;
    const Vector3 cameraPosition = raycastCamera()->get_transform()->get_position();
    for (int32_t i = 0; i < hits->Length(); ++i) {
        const RaycastHit2D& hit = (*hits)[i];
        sr::Ref<GameObject> object = hit.get_collider() != nullptr ? hit.get_collider()->get_gameObject() : nullptr;
        sr::Ref<SpriteRenderer> sprite = object != nullptr ? object->GetComponent<SpriteRenderer>() : nullptr;
        UIRaycastHit result;
        result.m_HitObject = object;
        result.raycaster = sr::Ref<RaycasterBase>(this);
        // Measured to the hit's transform, not to the point it was hit at.
        sr::Ref<Transform> hitTransform = hit.get_transform();
        const Vector3 hitPosition = hitTransform != nullptr ? hitTransform->get_position() : Vector3();
        result.distance = Vector3::Distance(cameraPosition, hitPosition);
        result.worldPosition = Vector3(hit.get_point().x, hit.get_point().y, 0.0f);
        result.worldNormal = Vector3(hit.get_normal().x, hit.get_normal().y, 0.0f);
        result.screenPosition = eventData->position;
        result.index = float(results->Count());
        result.sortingLayer = sprite != nullptr ? sprite->get_sortingLayerID() : 0;
        result.sortingOrder = sprite != nullptr ? sprite->get_sortingOrder() : 0;
        results->Add(result);
    }
}

}  // namespace OrvanEngine::UI
