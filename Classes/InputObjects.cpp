#include "Classes/InputObjects.h"

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Classes/OrvanAppController.h"
#include "Classes/UI/OrvanView.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Transform/Transform.h"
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

// The object the map now holds under the ID, when it is a game object.
Orvan::GameObject* LoadedGameObject(const InstanceIDMap& map, int id) {
    Object* object = map.Find(id);
    return object && object->GetClassID() == kClassGameObject ? static_cast<Orvan::GameObject*>(object) : nullptr;
}

// The kept list brought up to the map from the IDs entered or erased since
// it was made; false, with the list untouched, when the map no longer
// keeps all those changes.
bool UpdateKeptGameObjects(const InstanceIDMap& map, uint64_t since,
                           std::vector<std::pair<int, Orvan::GameObject*>>& kept) {
    return InstanceIDMap::MergeChangesSince(
        since, kept, [](const std::pair<int, Orvan::GameObject*>& entry) { return entry.first; },
        [&map](int id, std::vector<std::pair<int, Orvan::GameObject*>>& list) {
            if (Orvan::GameObject* gameObject = LoadedGameObject(map, id)) list.emplace_back(id, gameObject);
        });
}

// Every loaded game object, by instance ID: the input script's waits ask
// for an object by name every frame. The whole map is walked once; after
// that the list follows the map's changes (a few objects a frame come and
// go), and is walked for again only when the map no longer keeps all the
// changes since. Names and activity are read on every search.
const std::vector<std::pair<int, Orvan::GameObject*>>& LoadedGameObjectsByID(const InstanceIDMap& map) {
    static std::vector<std::pair<int, Orvan::GameObject*>> kept;
    static uint64_t keptVersion = 0;
    const uint64_t now = InstanceIDMap::Version();
    if (keptVersion == now) return kept;
    if (keptVersion == 0 || !UpdateKeptGameObjects(map, keptVersion, kept)) {
        kept.clear();
        for (const auto& [id, object] : map)
            if (object && object->GetClassID() == kClassGameObject)
                kept.emplace_back(id, static_cast<Orvan::GameObject*>(object));
        std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    keptVersion = now;
    return kept;
}

// A path's parts, split at its slashes.
std::vector<std::string> PathParts(const std::string& path) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at = path.find('/'); at != std::string::npos; from = at + 1, at = path.find('/', from))
        parts.push_back(path.substr(from, at - from));
    parts.push_back(path.substr(from));
    return parts;
}

// Whether the transform is its parent's child at the index ("#2": the
// third), or has the name.
bool PartMatches(const Transform& transform, const std::string& part) {
    if (part.size() > 1 && part[0] == '#' && part.find_first_not_of("0123456789", 1) == std::string::npos) {
        const Transform* parent = transform.GetParent();
        const int index = std::atoi(part.c_str() + 1);
        return parent && index < parent->GetChildrenCount() && parent->GetChild(index) == &transform;
    }
    return part == transform.GetGameObject().GetName();
}

// Whether the object ends the path: its last part is the object, each part
// before it the parent above, as far up as the path goes.
bool EndsPath(Orvan::GameObject& gameObject, const std::vector<std::string>& parts) {
    const Transform* at = gameObject.QueryComponent<Transform>();
    for (size_t k = parts.size(); k-- > 0; at = at->GetParent())
        if (!at || !PartMatches(*at, parts[k])) return false;
    return true;
}

// Whether the object's own name (ending at its first zero) is the text, as
// std::string's == with a C string says, without measuring it first.
bool SameName(const char* own, const char* text, size_t size) {
    for (size_t k = 0; k < size; ++k)
        if (own[k] != text[k] || own[k] == '\0') return false;
    return own[size] == '\0';
}

// Whether the game object's own name is the text. Every listed object is a
// game object itself, so its name is read without the virtual call.
bool HasName(const Orvan::GameObject& gameObject, const std::string& name) {
    return SameName(gameObject.Orvan::GameObject::GetName(), name.data(), name.size());
}

// The loaded game objects of one name, by instance ID, as of the two
// versions: an object joins or leaves only by entering or leaving the map or
// by a renaming, so the list follows those changes, each changed ID judged
// again by its name as it is now.
struct NamedList {
    uint64_t mapVersion = 0;
    uint64_t nameVersion = 0;
    std::vector<std::pair<int, Orvan::GameObject*>> objects;
};

// The changed IDs since the list's versions, ascending and once each; false
// when either log no longer keeps all of them.
bool ChangedSince(const NamedList& list, std::vector<int32_t>& changed) {
    changed.clear();
    const auto note = [&changed](int32_t id) { changed.push_back(id); };
    if (!InstanceIDMap::VisitChangesSince(list.mapVersion, note) ||
        !Orvan::GameObject::VisitRenamesSince(list.nameVersion, note))
        return false;
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    return true;
}

// The loaded game objects named `name`, in instance-ID order: those the walk
// over every loaded game object finds, in its order. The input script asks
// for the same few names frame after frame while a few objects a frame come,
// go or are renamed, so each name's list is kept and brought up to date from
// the changes, and made again from the whole walk only when a log no longer
// reaches back to it (the list of every loaded game object is brought up
// to date only then).
const std::vector<std::pair<int, Orvan::GameObject*>>& GameObjectsNamed(const InstanceIDMap& map,
                                                                          const std::string& name) {
    // A script names a few dozen objects; should it name many more, the
    // lists start over rather than grow without end.
    static constexpr size_t kNamesKept = 256;
    static std::unordered_map<std::string, NamedList> lists;
    static std::vector<int32_t> changed;
    const uint64_t mapNow = InstanceIDMap::Version();
    const uint64_t nameNow = Orvan::GameObject::NameVersion();
    auto found = lists.find(name);
    if (found == lists.end()) {
        if (lists.size() >= kNamesKept) lists.clear();
        found = lists.emplace(name, NamedList{}).first;
    }
    NamedList& list = found->second;
    if (list.mapVersion == mapNow && list.nameVersion == nameNow) return list.objects;
    if (list.mapVersion != 0 && ChangedSince(list, changed)) {
        std::vector<std::pair<int, Orvan::GameObject*>> merged;
        merged.reserve(list.objects.size() + 1);
        size_t c = 0;
        const auto take = [&](int32_t id) {
            if (Orvan::GameObject* gameObject = LoadedGameObject(map, id); gameObject && HasName(*gameObject, name))
                merged.emplace_back(id, gameObject);
        };
        for (const auto& entry : list.objects) {
            for (; c < changed.size() && changed[c] < entry.first; ++c) take(changed[c]);
            if (c < changed.size() && changed[c] == entry.first) continue;  // judged as it is now
            merged.push_back(entry);
        }
        for (; c < changed.size(); ++c) take(changed[c]);
        list.objects.swap(merged);
    } else {
        list.objects.clear();
        for (const auto& entry : LoadedGameObjectsByID(map))
            if (HasName(*entry.second, name)) list.objects.push_back(entry);
    }
    list.mapVersion = mapNow;
    list.nameVersion = nameNow;
    return list.objects;
}

// The objects the name gives: those of that name, else, when it has slashes
// and no object has it, those that end it as a path.
template <typename Visit>
void ForEachNamed(const std::string& name, bool activeOnly, Visit&& visit) {
    InstanceIDMap* map = GetInstanceIDMap();
    if (!map || name.empty()) return;
    bool named = false;
    for (const auto& [id, gameObject] : GameObjectsNamed(*map, name)) {
        if (activeOnly && !gameObject->IsActive()) continue;
        named = true;
        if (!visit(*gameObject)) return;
    }
    if (named || name.find('/') == std::string::npos) return;
    const std::vector<std::string> parts = PathParts(name);
    for (const auto& [id, gameObject] : LoadedGameObjectsByID(*map))
        if ((!activeOnly || gameObject->IsActive()) && EndsPath(*gameObject, parts) && !visit(*gameObject)) return;
}

}  // namespace

// The lowest instance ID of those with the name wins, as it always has. A
// name with slashes no object has is a path ("Grid/#2/RowBuy": the object
// RowBuy under the third child of Grid), so rows made alike are told apart
// by their place.
Orvan::GameObject* FindGameObjectByName(const std::string& name, bool activeOnly) {
    Orvan::GameObject* found = nullptr;
    ForEachNamed(name, activeOnly, [&](Orvan::GameObject& gameObject) { found = &gameObject; return false; });
    return found;
}

int CountActiveGameObjectsNamed(const std::string& name) {
    int count = 0;
    ForEachNamed(name, true, [&](Orvan::GameObject&) { ++count; return true; });
    return count;
}

int CountActiveGameObjects() {
    InstanceIDMap* map = GetInstanceIDMap();
    if (!map) return 0;
    int count = 0;
    for (const auto& [id, gameObject] : LoadedGameObjectsByID(*map)) count += gameObject->IsActive();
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

bool GameObjectHasCollider(const std::string& name) {
    Orvan::GameObject* gameObject = FindGameObjectByName(name, true);
    return gameObject && gameObject->QueryComponent<Collider>() != nullptr;
}
