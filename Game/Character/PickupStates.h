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

// What the two powers share of a capsule's grant: the percent chance a
// random capsule gives the power, lowered by a step at each grant down to a
// floor, and the seconds of a grant by the level of the power's upgrade row.
struct PickupOdds {
    SR_STRUCT(PickupOdds);

public:
    SR_FIELD(int32_t, chance) = 0;
    SR_FIELD(int32_t, minimum) = 0;
    SR_FIELD(int32_t, step) = 0;

    static PickupOdds Of(int32_t chance, int32_t minimum, int32_t step) {
        PickupOdds odds;
        odds.chance = chance;
        odds.minimum = minimum;
        odds.step = step;
        return odds;
    }
    void Lower() { chance = chance - step > minimum ? chance - step : minimum; }
    // Eight seconds at level 0 and two more a level.
    static float SecondsAtLevel(int32_t level) { return 8.f + 2.f * float(level > 0 ? level : 0); }
};

class MagnetState : public Singleton<MagnetState> {
    SR_CLASS(MagnetState, Singleton<MagnetState>);

public:
    static constexpr int32_t kUpgradeRow = 1;
    SR_NONSERIALIZED_FIELD(PickupTimer, timer);
    SR_STATIC_FIELD(PickupOdds, odds) = PickupOdds::Of(30, 10, 5);
    // Starts (or restarts) the magnet, lowering its chance.
    static void Grant(int32_t level);
    static bool get_IsActive() { return get_Instance() != nullptr && get_Instance()->timer.active; }
    static bool get_IsExpiring() { return get_Instance() != nullptr && get_Instance()->timer.get_Expiring(); }

private:
    SR_METHOD(Update);
    void Update();
};

class ShieldState : public Singleton<ShieldState> {
    SR_CLASS(ShieldState, Singleton<ShieldState>);

public:
    static constexpr int32_t kUpgradeRow = 9;
    SR_NONSERIALIZED_FIELD(PickupTimer, timer);
    SR_STATIC_FIELD(PickupOdds, odds) = PickupOdds::Of(20, 10, 5);
    static void Grant(int32_t level);
    static bool get_IsActive() { return get_Instance() != nullptr && get_Instance()->timer.active; }
    static bool get_IsExpiring() { return get_Instance() != nullptr && get_Instance()->timer.get_Expiring(); }

private:
    SR_METHOD(Update);
    void Update();
};

}  // namespace Game
