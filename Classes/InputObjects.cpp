#include "Classes/InputObjects.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "Classes/OrvanAppController.h"
#include "Classes/UI/OrvanView.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/InstanceIDMap.h"
#include "Runtime/Core/Transform/Transform.h"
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

// Whether the object is the one the name or path gives: "A/B/C" is an
// object named C under one named B under one named A (its top needs not be
// A's parent: the path is the end of the object's own).
bool NamedBy(Orvan::GameObject& gameObject, const std::string& name) {
    size_t end = name.size();
    size_t slash = name.rfind('/');
    std::string_view last = slash == std::string::npos ? std::string_view(name) : std::string_view(name).substr(slash + 1);
    // The first letter turns most away before the whole name is compared.
    const char* own = gameObject.GetName();
    if (last.empty() || own[0] != last[0] || last != own) return false;
    Transform* at = gameObject.QueryTransform();
    while (slash != std::string::npos) {
        end = slash;
        slash = end == 0 ? std::string::npos : name.rfind('/', end - 1);
        const size_t from = slash == std::string::npos ? 0 : slash + 1;
        at = at ? at->GetParent() : nullptr;
        if (!at || std::string_view(name).substr(from, end - from) != at->GetGameObject().GetName()) return false;
    }
    return true;
}

// The lowest instance ID of those with the name wins, as it always has.
Orvan::GameObject* FindGameObjectByName(const std::string& name, bool activeOnly) {
    InstanceIDMap* map = GetInstanceIDMap();
    if (!map || name.empty()) return nullptr;
    for (const auto& [id, gameObject] : LoadedGameObjectsByID(*map))
        if ((!activeOnly || gameObject->IsActive()) && NamedBy(*gameObject, name)) return gameObject;
    return nullptr;
}

int CountActiveGameObjectsNamed(const std::string& name) {
    InstanceIDMap* map = GetInstanceIDMap();
    if (!map || name.empty()) return 0;
    int count = 0;
    for (const auto& [id, gameObject] : LoadedGameObjectsByID(*map)) count += gameObject->IsActive() && NamedBy(*gameObject, name);
    return count;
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
    // The first of several is tapped, as always, but not silently.
    if (const int count = CountActiveGameObjectsNamed(name); count > 1)
        why = std::to_string(count) + " active objects named " + quoted +
              ", the first tapped; a path (Parent/Name) names one";
    return true;
}

bool GameObjectTakesTouches(const std::string& name) {
    Orvan::GameObject* gameObject = FindGameObjectByName(name, true);
    const Collider* collider = gameObject ? gameObject->QueryComponent<Collider>() : nullptr;
    return collider && collider->GetEnabled();
}
