#include "Classes/ObjectTrace.h"

#include <cstdio>
#include <string>

#include "Classes/InputObjects.h"

#include "Platform/Host/Application.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Player/TimeManager.h"

namespace {
std::map<std::string, TracedPosition>& LastPositions() {
    static std::map<std::string, TracedPosition> positions;
    return positions;
}
}  // namespace

const std::map<std::string, TracedPosition>& LastTracedPositions() { return LastPositions(); }

void TraceObjectsOnPresent(int64_t frame) {
    host::Application* app = host::Application::shared();
    if (!app || app->options().traceObjects.empty()) return;
    const TimeManager* time = GetTimeManager();
    const double now = time ? time->GetCurTime() : 0.0;
    for (const std::string& name : app->options().traceObjects) {
        Orvan::GameObject* gameObject = FindGameObjectByName(name, false);
        if (!gameObject || !gameObject->QueryTransform()) continue;
        const Vector3f p = gameObject->GetTransform().GetPosition();
        LastPositions()[name] = TracedPosition{frame, p.x, p.y, p.z};
        // Standard output alone (the console also copies to the error stream), a line at a time.
        std::printf("trace frame=%lld time=%.4f name=%s pos=%.4f,%.4f,%.4f\n", static_cast<long long>(frame), now,
                    name.c_str(), p.x, p.y, p.z);
    }
    std::fflush(stdout);
}
