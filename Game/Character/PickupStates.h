#pragma once
// The hero's two timed pickup powers in their least form: the magnet, which
// pulls the rings in, and the shield, which takes one hit. A capsule starts
// either for the seconds its upgrade row gives; each ends by itself, the
// magnet warning (expiring) in its last second.
#include <cstdint>

#include "Game/Framework/Singleton.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// The time left of a timed power.
struct PickupTimer {
    SR_STRUCT(PickupTimer);

public:
    static constexpr float kWarningTime = 1.f;

    SR_FIELD(bool, active) = false;
    SR_FIELD(float, remaining) = 0;

    void Begin(float seconds) {
        active = seconds > 0;
        remaining = seconds;
    }
    void End() {
        active = false;
        remaining = 0;
    }
    void Step(float deltaTime) {
        if (!active) return;
        remaining -= deltaTime;
        if (remaining <= 0) End();
    }
    bool get_Expiring() const { return active && remaining <= kWarningTime; }
};

class MagnetState : public Singleton<MagnetState> {
    SR_CLASS(MagnetState, Singleton<MagnetState>);

public:
    SR_NONSERIALIZED_FIELD(PickupTimer, timer);
    static bool get_IsActive() { return get_Instance() != nullptr && get_Instance()->timer.active; }
    static bool get_IsExpiring() { return get_Instance() != nullptr && get_Instance()->timer.get_Expiring(); }

private:
    SR_METHOD(Update);
    void Update();
};

class ShieldState : public Singleton<ShieldState> {
    SR_CLASS(ShieldState, Singleton<ShieldState>);

public:
    SR_NONSERIALIZED_FIELD(PickupTimer, timer);
    static bool get_IsActive() { return get_Instance() != nullptr && get_Instance()->timer.active; }
    static bool get_IsExpiring() { return get_Instance() != nullptr && get_Instance()->timer.get_Expiring(); }

private:
    SR_METHOD(Update);
    void Update();
};

}  // namespace Game
