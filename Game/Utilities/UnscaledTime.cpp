#include "Game/Utilities/UnscaledTime.h"

#include <cmath>

#include "ScriptAPI/Application.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Time;

void UnscaledTime::Awake() {
    DeltaTime = 0;
    lastTime = Time::get_realtimeSinceStartup();
}

void UnscaledTime::Update() {
    const float now = Time::get_realtimeSinceStartup();
    DeltaTime = OrvanEngine::Mathf::Clamp(now - lastTime, 0.f, maxDelta);
    lastTime = now;
}

bool NetworkStatus::IsInternetReachable() {
    return OrvanEngine::Application::get_internetReachability() != OrvanEngine::NetworkReachability::NotReachable;
}

}  // namespace Game
