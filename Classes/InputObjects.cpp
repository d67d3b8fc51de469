#include "Classes/InputObjects.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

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

// Every loaded game object, by instance ID: the input script's waits ask
// for an object by name every frame, and the whole map is walked only when
// objects came or went since. Names and activity are read on every search.
const std::vector<std::pair<int, Orvan::GameObject*>>& LoadedGameObjectsByID(const InstanceIDMap& map) {
    static std::vector<std::pair<int, Orvan::GameObject*>> kept;
    static uint64_t keptVersion = 0;
    if (keptVersion != InstanceIDMap::Version()) {
        kept.clear();
        for (const auto& [id, object] : map)
            if (object && object->GetClassID() == kClassGameObject)
                kept.emplace_back(id, static_cast<Orvan::GameObject*>(object));
        std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        keptVersion = InstanceIDMap::Version();
    }
    return kept;
}

}  // namespace

// The lowest instance ID of those with the name wins, as it always has.
Orvan::GameObject* FindGameObjectByName(const std::string& name, bool activeOnly) {
    InstanceIDMap* map = GetInstanceIDMap();
    if (!map) return nullptr;
    for (const auto& [id, gameObject] : LoadedGameObjectsByID(*map)) {
        // The first letter turns most away before the whole name is compared.
        const char* own = gameObject->GetName();
        if (own[0] != name[0] || name != own || (activeOnly && !gameObject->IsActive())) continue;
        return gameObject;
    }
    return nullptr;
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
