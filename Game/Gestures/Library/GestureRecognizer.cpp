#include "Game/Gestures/Library/GestureRecognizer.h"

#include <cfloat>
#include <string>

#include "Game/Gestures/Library/InputGestureManagers.h"
#include "Game/Gestures/Library/TouchGestureManager.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Physics.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using namespace OrvanEngine;

void GestureRecognizer::StartRecognizer() {
    Initialize();
    Register();
}

void GestureRecognizer::Initialize() {
    if (needsId) {
        recognizerId = nextRecognizerId++;
        needsId = false;
    }
    // A live manager in the scene serves every recognizer: a second one
    // would raise every event twice.
    if (sharedManager == nullptr) sharedManager = GestureManager::get_Instance();
    // So does one the scene holds that has not woken yet (components of a
    // loaded scene wake in no order the data can set).
    if (sharedManager == nullptr) sharedManager = OrvanEngine::Object::FindObjectOfType<GestureManager>();
    // Added by type: a script class is found by name only through a loaded
    // script asset of it, which a scene need not have.
    if (sharedManager == nullptr) sharedManager = get_gameObject()->AddComponent<TouchGestureManager>();
    ChooseCamera();
    ignoreGesture = false;
}

void GestureRecognizer::ChooseCamera() {
    if (activeCamera != nullptr) return;
    activeCamera = raycastCamera;
    if (activeCamera == nullptr) activeCamera = Camera::get_main();
    if (activeCamera == nullptr) activeCamera = Camera::get_current();
    if (activeCamera == nullptr) {
        const Camera::CameraArray all = Camera::get_allCameras();
        if (all != nullptr && all->Length() > 0) activeCamera = (*all)[0];
    }
}

void GestureRecognizer::ApplyDefaultTargets() {
    const sr::Ref<GameObject> own = get_gameObject();
    if (messageTargets != nullptr && messageTargets->Length() == 1 && (*messageTargets)[0] == nullptr) {
        (*messageTargets)[0] = own;
    } else if (messageTargets == nullptr || messageTargets->Length() == 0) {
        messageTargets = GameObjects::New(1);
        (*messageTargets)[0] = own;
    }
    if (targetCollider == nullptr) targetCollider = own->get_collider();
}

void GestureRecognizer::Register() {
    if (registered) return;
    registered = true;
    GestureManager::RegisterRecognizer(this);
}

void GestureRecognizer::Unregister() {
    if (!registered) return;
    registered = false;
    GestureManager::UnregisterRecognizer(this);
}

void GestureRecognizer::SubscribeEvents() {
    Listen(GestureManager::FingerTouchChanged, this, &GestureRecognizer::OnFingerCountChanged, true);
    ListenToEvents(true);
}

void GestureRecognizer::UnsubscribeEvents() {
    Listen(GestureManager::FingerTouchChanged, this, &GestureRecognizer::OnFingerCountChanged, false);
    ListenToEvents(false);
}

void FingerGesture::ListenToEvents(bool add) {
    Listen(GestureManager::FingerDown, this, &FingerGesture::OnFingerDown, add);
    Listen(GestureManager::FingerMoved, this, &FingerGesture::OnFingerMove, add);
    Listen(GestureManager::FingerUp, this, &FingerGesture::OnFingerUp, add);
}

sr::Ref<GestureManager::Fingers> GestureRecognizer::ManagerFingers() {
    const sr::Ref<GestureManager> manager = sharedManager != nullptr ? sharedManager : GestureManager::get_Instance();
    return manager == nullptr ? nullptr : manager->fingers;
}

int32_t GestureRecognizer::GetFingerCount() {
    if (!fingerCountDirty) return fingerCount;
    fingerCount = 0;
    if (const sr::Ref<Fingers> all = ManagerFingers(); all != nullptr)
        for (int32_t i = 0; i < all->Length(); ++i)
            if ((*all)[i]->isDown) ++fingerCount;
    fingerCountDirty = false;
    return fingerCount;
}

bool GestureRecognizer::MatchesFingerCount(int32_t count, FingerCount rule) {
    if (rule == FingerCount::Any) return true;
    if (count < 1 || count > 5) return false;
    switch (rule) {
        case FingerCount::OneOrTwo: return count <= 2;
        case FingerCount::OneToThree: return count <= 3;
        case FingerCount::TwoOrThree: return count == 2 || count == 3;
        default: return int32_t(rule) <= 5 && count == int32_t(rule);
    }
}

bool GestureRecognizer::IsInArea(HitArea area, float x, float y) {
    switch (area) {
        case HitArea::OnObject:
        case HitArea::AnyFingerOnObject: return HitTest(x, y);
        case HitArea::Anywhere: return true;
        case HitArea::OffObject: return !HitTest(x, y);
    }
    return false;
}

bool GestureRecognizer::AreFingersInArea(HitArea area) {
    if (area == HitArea::Anywhere) return true;
    int32_t hits = 0;
    if (const sr::Ref<Fingers> all = ManagerFingers(); all != nullptr) {
        for (int32_t i = 0; i < all->Length(); ++i) {
            const sr::Ref<Finger> finger = (*all)[i];
            if (!finger->isDown) continue;
            const bool inside = IsInArea(area, finger->position);
            if (!inside && (area == HitArea::OnObject || area == HitArea::OffObject)) return false;
            if (inside) ++hits;
        }
    }
    return area != HitArea::AnyFingerOnObject || hits > 0;
}

bool GestureRecognizer::HitTest(float x, float y) {
    if (targetCollider == nullptr) return false;
    const Ray ray = activeCamera->ScreenPointToRay(Vector3{x, y, 0});
    const sr::Ref<GameObject> target = targetCollider->get_gameObject();
    if (firstHitOnly) {
        RaycastHit hit;
        return Physics::Raycast(ray.get_origin(), ray.get_direction(), hit, INFINITY, Physics::kDefaultRaycastLayers) &&
               hit.get_collider()->get_gameObject() == target;
    }
    const sr::Ref<sr::Array<RaycastHit>> hits = Physics::RaycastAll(ray, INFINITY, Physics::kDefaultRaycastLayers);
    for (int32_t i = 0; hits != nullptr && i < hits->Length(); ++i)
        if ((*hits)[i].get_collider()->get_gameObject() == target) return true;
    return false;
}

Vector3 GestureRecognizer::ScreenToWorld(float x, float y) { return ScreenToWorldAtDistance(x, y, -FLT_MAX); }

Vector3 GestureRecognizer::ScreenToWorldAtDistance(float x, float y, float distance) {
    const Ray ray = activeCamera->ScreenPointToRay(Vector3{x, y, 0});
    const Vector3 origin = ray.get_origin(), direction = ray.get_direction();
    if (distance == -FLT_MAX) {
        distance = targetCollider != nullptr
                       ? (targetCollider->get_gameObject()->get_transform()->get_position() - origin).get_magnitude()
                       : -origin.z / direction.z;
    }
    return origin + direction * distance;
}

Vector3 GestureRecognizer::ScreenToObjectPlane(float x, float y) {
    const Vector2 centre = GetFingerCentre(x, y);
    const Vector3 p = ScreenToWorld(centre.x, centre.y);
    return {p.x, p.y, targetCollider->get_gameObject()->get_transform()->get_position().z};
}

Vector2 GestureRecognizer::GetFingerCentre(float x, float y) {
    const int32_t n = GetFingerCount();
    if (n < 2) return {x, y};
    Vector2 sum;
    const sr::Ref<Fingers> all = ManagerFingers();
    for (int32_t i = 0; i < all->Length(); ++i)
        if ((*all)[i]->isDown) sum = sum + (*all)[i]->position;
    return sum / float(n);
}

namespace {

template<class T>
bool EncloseAll(const sr::Ref<GameObject>& object, Bounds& bounds) {
    const auto parts = object->GetComponentsInChildren<T>();
    if (parts == nullptr || parts->Length() == 0) return false;
    bounds = (*parts)[0]->get_bounds();
    for (int32_t i = 1; i < parts->Length(); ++i) bounds.Encapsulate((*parts)[i]->get_bounds());
    return true;
}

}  // namespace

Bounds GestureRecognizer::GetObjectBounds() {
    const sr::Ref<GameObject> object = get_gameObject();
    if (object == nullptr) return defaultBounds;
    Bounds bounds;
    if (EncloseAll<Collider>(object, bounds) || EncloseAll<Renderer>(object, bounds)) return bounds;
    const sr::Ref<MeshFilter> filter = object->GetComponent<MeshFilter>();
    if (filter != nullptr && filter->get_mesh() != nullptr) return filter->get_mesh()->get_bounds();
    return defaultBounds;
}

void GestureRecognizer::SetGestureFingers(const sr::Ref<Fingers>& fingers, int32_t count) {
    currentFinger = (*fingers)[0];
    gestureFingers = Fingers::New(count);
    for (int32_t i = 0; i < count; ++i) (*gestureFingers)[i] = (*fingers)[i];
}

void GestureRecognizer::PruneFingers(const sr::Ref<FingerList>& list) {
    for (int32_t i = 0; i < list->get_Count();) {
        const sr::Ref<Finger> finger = (*list)[i];
        if (!finger->isDown || !finger->Poll()) {
            list->RemoveAt(i);
        } else {
            ++i;
        }
    }
}

void GestureRecognizer::SendGestureMessage(std::string_view name) {
    fingerCount = GetFingerCount();
    const sr::Ref<System::String> method = sr::Str(std::string(name));
    bool warned = false;
    for (int32_t i = 0; messageTargets != nullptr && i < messageTargets->Length(); ++i) {
        const sr::Ref<GameObject> target = (*messageTargets)[i];
        if (target == nullptr) {
            // An empty entry among several targets: skipped, said once.
            if (!warned) Debug::LogWarning(sr::Str(std::string("GestureRecognizer: an empty message target skipped.")));
            warned = true;
            continue;
        }
        target->SendMessage(method, sr::Ref<System::Object>(this), SendMessageOptions::NoReceiverRequired);
    }
}

sr::Ref<System::String> GestureRecognizer::ToString() const {
    const sr::Ref<GameObject> object = const_cast<GestureRecognizer*>(this)->get_gameObject();
    const std::string name = object == nullptr ? std::string() : object->get_name()->ToUtf8();
    return sr::Str(name + " #" + std::to_string(recognizerId));
}

}  // namespace Game
