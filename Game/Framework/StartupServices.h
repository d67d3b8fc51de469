#pragma once
// What the start-up components ask of the rest of the game, each in the
// least form they need: the device notifications' component and the native
// attribution tracking. Each keeps the name and the calls its owner will
// give it; the owner fills the body. The table of scene names lives with
// the device utilities (Game/Utilities/DeviceUtilities.h).
#include <cstdint>

#include "Game/Utilities/DeviceUtilities.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The device notifications' component, on an object of its own: its
// routine starts with a mode (the start-up loader gives 2).
class NotificationHost : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(NotificationHost, OrvanEngine::ScriptBehaviour);

public:
    void StartRoutine(int32_t value) {
        mode = value;
        ++starts;
    }
    SR_NONSERIALIZED_FIELD(int32_t, mode) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, starts) = 0;
};

// The native attribution tracking: started once the game boots.
class AttributionTracking : public System::Object {
    SR_CLASS(AttributionTracking, System::Object);

public:
    static void StartTracking() { ++starts; }
    SR_STATIC_FIELD(int32_t, starts) = 0;
};

}  // namespace Game
