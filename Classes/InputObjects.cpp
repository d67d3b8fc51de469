#include "Classes/InputObjects.h"

#include "Classes/OrvanAppController.h"
#include "Classes/UI/OrvanView.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/InstanceIDMap.h"
#include "Runtime/Graphics/Renderer.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Player/ScreenManager.h"

namespace {

// The first enabled on-screen camera in depth order whose mask has the layer.
Camera* FirstCameraDrawing(uint32_t layer) {
    for (int id : GetRenderManager().GetOnscreenCameras()) {
        auto* camera = static_cast<Camera*>(Object::FindLoadedObject(id));
        if (!camera || !camera->GetEnabled() || !camera->GetGameObjectPtr() || !camera->GetGameObjectPtr()->IsActive())
            continue;
        if (camera->GetCullingMask() & (1u << layer)) return camera;
    }
    return nullptr;
}

}  // namespace

Orvan::GameObject* FindGameObjectByName(const std::string& name, bool activeOnly) {
    InstanceIDMap* map = GetInstanceIDMap();
    if (!map) return nullptr;
    Orvan::GameObject* found = nullptr;
    int foundID = 0;
    for (const auto& [id, object] : *map) {
        if (!object || object->GetClassID() != kClassGameObject) continue;
        auto* gameObject = static_cast<Orvan::GameObject*>(object);
        if (name != gameObject->GetName() || (activeOnly && !gameObject->IsActive())) continue;
        if (!found || id < foundID) found = gameObject, foundID = id;
    }
    return found;
}

bool GameObjectTapPoint(const std::string& name, host::Point& at, std::string& why) {
    const std::string quoted = "\"" + name + "\"";
    Orvan::GameObject* gameObject = FindGameObjectByName(name, true);
    if (!gameObject) {
        why = "no active object named " + quoted;
        return false;
    }
    AABB bounds;
    if (!gameObject->QueryComponent<Renderer>() || !GetWorldBoundsOfGameObject(*gameObject, bounds)) {
        Collider* collider = gameObject->QueryComponent<Collider>();
        if (!collider) {
            why = "the object " + quoted + " has neither a renderer nor a collider";
            return false;
        }
        bounds = collider->GetBounds();
    }
    Camera* camera = FirstCameraDrawing(gameObject->GetLayer());
    const ScreenManager* screen = GetScreenManagerPtr();
    const OrvanAppController* controller = OrvanAppController::Shared();
    const host::View* view = controller ? static_cast<const host::View*>(controller->engineView()) : nullptr;
    if (!camera || !screen || !view || screen->GetWidth() <= 0 || screen->GetHeight() <= 0) {
        why = "no camera draws the layer of " + quoted;
        return false;
    }
    bool ok = true;
    const Vector3f pixel = camera->WorldToScreenPoint(bounds.center, &ok);
    if (!ok) {
        why = "the object " + quoted + " is not in front of its camera";
        return false;
    }
    // Screen pixels from the bottom left to the view's points from the top left.
    const host::Size size = view->bounds().size;
    at.x = double(pixel.x) * size.width / double(screen->GetWidth());
    at.y = (1.0 - double(pixel.y) / double(screen->GetHeight())) * size.height;
    return true;
}

bool GameObjectTakesTouches(const std::string& name) {
    Orvan::GameObject* gameObject = FindGameObjectByName(name, true);
    const Collider* collider = gameObject ? gameObject->QueryComponent<Collider>() : nullptr;
    return collider && collider->GetEnabled();
}
