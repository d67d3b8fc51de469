#include "Classes/ObjectTrace.h"

#include <cstdio>
#include <string>

#include "Platform/Host/Application.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/InstanceIDMap.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Player/TimeManager.h"

namespace {

// The game object of the name with the lowest instance ID, so that a run
// always traces the same one.
Orvan::GameObject* FindByName(const std::string& name) {
    InstanceIDMap* map = GetInstanceIDMap();
    if (!map) return nullptr;
    Orvan::GameObject* found = nullptr;
    int foundID = 0;
    for (const auto& [id, object] : *map) {
        if (!object || object->GetClassID() != kClassGameObject) continue;
        auto* gameObject = static_cast<Orvan::GameObject*>(object);
        if (name != gameObject->GetName()) continue;
        if (!found || id < foundID) found = gameObject, foundID = id;
    }
    return found;
}

}  // namespace

void TraceObjectsOnPresent(int64_t frame) {
    host::Application* app = host::Application::shared();
    if (!app || app->options().traceObjects.empty()) return;
    const TimeManager* time = GetTimeManager();
    const double now = time ? time->GetCurTime() : 0.0;
    for (const std::string& name : app->options().traceObjects) {
        Orvan::GameObject* gameObject = FindByName(name);
        if (!gameObject || !gameObject->QueryTransform()) continue;
        const Vector3f p = gameObject->GetTransform().GetPosition();
        // Standard output alone (the console also copies to the error stream), a line at a time.
        std::printf("trace frame=%lld time=%.4f name=%s pos=%.4f,%.4f,%.4f\n", static_cast<long long>(frame), now,
                    name.c_str(), p.x, p.y, p.z);
    }
    std::fflush(stdout);
}
