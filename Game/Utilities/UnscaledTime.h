#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Measures each frame on the real-time clock, whatever the time scale, and
// publishes the delta, clamped to [0, maxDelta], for menus and pop-ups.
class UnscaledTime : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(UnscaledTime, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(float, maxDelta) = 0.1f;
    // The last published delta; 0 until a frame is measured, kept when no
    // instance is alive.
    SR_STATIC_FIELD(float, DeltaTime) = 0;

    static float get_DeltaTime() { return DeltaTime; }

private:
    SR_PRIVATE_FIELD(float, lastTime) = 0;

    SR_METHOD(Awake);
    SR_METHOD(Update);
    void Awake();
    void Update();
};

// Whether the device reports any internet reachability.
class NetworkStatus : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(NetworkStatus, OrvanEngine::ScriptBehaviour);

public:
    static bool IsInternetReachable();
    static bool get_IsOnline() { return IsInternetReachable(); }
};

}  // namespace Game
